// What quendix-batch prints: output on stdout, messages and error reports on one line of stderr.
#pragma once

#include <string>
#include <string_view>

#include "core/system_config.h"

namespace quendix {

// Code page 437 text on stdout, shown as UTF-8.
void PrintBatchOutput(std::string_view cp437Text);
// A message on stderr as the environment would show it (code page 437, shown as UTF-8), one line.
void PrintBatchError(std::string_view cp437Text);
// A message on stderr whose text is already UTF-8 (host names as typed, lines of a text file).
void PrintHostError(std::string_view utf8Text);
// While a capture runs, the messages for stderr are kept instead of printed (a piece of work whose
// outcome may yet be thrown away); the end of the capture gives them back, each with its line end.
void StartErrorCapture();
std::string EndErrorCapture();

// The texts of the error report of code, joined by ": " into one line: "Error in action details:
// Mathematical error: Divide by zero: Line 3". Codes 23, 24, 25 and 28 take their texts from
// config's error fields.
std::string ErrorReportLine(const SystemConfig& config, int code);
// Prints the report of code on one line of stderr; returns 1, the status of a failed run.
int PrintErrorReport(const SystemConfig& config, int code);
// The same for the codes whose report needs no error fields (20, 21, 22, ...).
int PrintErrorReport(int code);

constexpr int kStatusFailed = 1;

}  // namespace quendix
