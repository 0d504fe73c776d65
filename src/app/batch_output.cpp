// The one way quendix-batch prints results, messages and error reports.
#include "app/batch_output.h"

#include <cstdio>

#include "core/error_report_text.h"
#include "platform/cp437.h"

namespace quendix {

// Converts code page 437 text to UTF-8 and writes it to stdout or, through PrintHostError, to
// stderr. PrintHostError consults one capture shared by the whole program, so messages printed
// between StartErrorCapture and EndErrorCapture are collected instead, while stdout output is not
// held back.
void PrintBatchOutput(std::string_view cp437Text) {
  const std::string text = Cp437ToUtf8(cp437Text);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintBatchError(std::string_view cp437Text) { PrintHostError(Cp437ToUtf8(cp437Text)); }

namespace {

struct ErrorCapture {
  bool on = false;
  std::string text;
};

ErrorCapture& Capture() {
  static ErrorCapture capture;
  return capture;
}

}  // namespace

void PrintHostError(std::string_view utf8Text) {
  std::string line(utf8Text);
  line += '\n';
  if (Capture().on) {
    Capture().text += line;
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void StartErrorCapture() {
  Capture().on = true;
  Capture().text.clear();
}

std::string EndErrorCapture() {
  Capture().on = false;
  // The move leaves the kept text in an unspecified state, which is why StartErrorCapture clears
  // it before new lines are added.
  return std::move(Capture().text);
}

std::string ErrorReportLine(const SystemConfig& config, int code) {
  std::string line;
  for (const std::string& text : ErrorReportTexts(config, code)) {
    if (text.empty()) continue;  // a context or detail the failing routine left empty
    // The separator goes before a text only when one was kept already: "A", "" and "B" give "A:
    // B".
    line += (line.empty() ? "" : ": ") + text;
  }
  return line;
}

int PrintErrorReport(const SystemConfig& config, int code) {
  PrintBatchError(ErrorReportLine(config, code));
  return kStatusFailed;
}

int PrintErrorReport(int code) { return PrintErrorReport(SystemConfig{}, code); }

}  // namespace quendix
