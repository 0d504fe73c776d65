// The error channel: a failing routine leaves its code in the console's one-key slot, so every
// long loop stops at its next key poll; the screen that started the work takes it and reports it.
#pragma once

#include <string>

#include "core/error_code.h"
#include "core/system_config.h"

namespace quendix {

// Raises code: pushed into the slot, refused when a code is already waiting (the first wins).
// Returns code, so that a work function can raise and return in one statement.
int RaiseError(int code);
// Fills the error fields, then raises the code (23, 24, 25 and 28 read the fields). The fields are
// not touched when another code is already waiting, so the first failure's texts stay. Returns code.
int RaiseError(ErrorFields& errors, int code, const std::string& context, const std::string& detail, int line);

// The code waiting in the slot (a raised error, or a pushed key), -1 when the slot is empty.
int PendingErrorCode();
// Takes the waiting code out of the slot and returns it; -1 when the slot was empty.
int TakePendingError();

// The code to report after a work stopped: a pending error code; otherwise the key the user
// typed is read (an extended key in two bytes) and reported as an interruption (27, "User
// interrupt"), even when its byte has the value of another code.
int TakeStopCode();

}  // namespace quendix
