// Data files of scripts: READ and WRITE move a whole FLOAT array as text or a CHAR array as bytes.
#pragma once

#include <string>

#include "core/system_config.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// The name texts of the data file errors, counted as string errors of the scope.
inline constexpr const char* kMessageFileNameLength = "File name 8 character maximum";
inline constexpr const char* kMessageFileExtension = "File extension 3 characters";
inline constexpr const char* kMessageFileNameSyntax = "File name syntax error";
inline constexpr const char* kMessageDataWrite = "Data write error";
inline constexpr const char* kMessageDataNotFound = "Data file not found";

// Builds the file name from the print list at token 1 (at most 15 characters) into path and
// checks its form: 1 to 8 letters or digits, optionally a point and exactly 3 letters or
// digits. A name without extension gets defaultExtension (".DAT", ".VDO"). Errors count in
// scope.stringErrors with their message. Returns the index of the token after the list.
int CheckDataFileName(const TokenLine& tokens, VariableScope& scope, std::string& path,
                      const char* defaultExtension);

// WRITE name FLOAT X / WRITE name CHAR X, in the work directory: a FLOAT array as one
// FormatNumber text a line (CR LF between lines, none after the last), a CHAR array as its
// bytes. The old file is replaced only once the new one is complete. A wrong array kind, a
// file that cannot be created or a failed write count "Data write error".
void WriteDataFile(const TokenLine& tokens, VariableScope& scope, SystemConfig& config);

// READ name FLOAT X[n] / READ name CHAR X[n] (also two-dimensional), in the work directory:
// declares the array as FLOAT or CHAR would, then fills it from the file as far as the file
// goes; the elements after the file's end keep 0. A missing file (or one that cannot be
// opened) counts "Data file not found"; a declaration error is raised by the declaration.
void ReadDataFile(const TokenLine& tokens, VariableScope& scope, SystemConfig& config);

}  // namespace quendix
