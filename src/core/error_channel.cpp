// The error channel over the console's push-back slot.
#include "core/error_channel.h"

#include "platform/console.h"

namespace quendix {

int RaiseError(int code) {
  PushKey(code);
  return code;
}

int RaiseError(ErrorFields& errors, int code, const std::string& context, const std::string& detail, int line) {
  if (PushedKeyWaiting() >= 0) return code;
  errors.context = context;
  errors.detail = detail;
  errors.line = static_cast<std::int16_t>(line);
  // Pushed last, so the texts are in place by the time the code can be seen in the slot.
  PushKey(code);
  return code;
}

int PendingErrorCode() { return PushedKeyWaiting(); }

int TakePendingError() { return TakePushedKey(); }

int TakeStopCode() {
  constexpr int kUserInterruptCode = 27;
  if (PendingErrorCode() >= 0) return TakePendingError();
  // An extended key arrives as 0 and then a second byte; left unread, that byte would pass for the
  // next key.
  if (ReadRawKey() == 0) ReadRawKey();
  return kUserInterruptCode;
}

}  // namespace quendix
