// The state of one frame script run, shared by the engine's statement files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/system_config.h"
#include "interpreter/control_flow.h"
#include "frames/frame_engine.h"
#include "interpreter/text_statements.h"
#include "platform/file_locks.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

struct FrameRun {
  SystemConfig& config;
  const FrameEngineHooks& hooks;
  std::uint8_t* picture;  // the 64000 bytes the statements work on
  std::vector<std::vector<char>> texts;  // the line texts the tokens point into
  std::vector<TokenLine> lines;
  std::unique_ptr<VariableScope> scope;
  BlockStacks<NoSettings> stacks;  // its frames keep no settings
  int pc = 0;
  int increment = 1;
  bool elsePending = false;
  bool fast = false;     // FAST: no key poll after each line
  bool stopped = false;  // END, a key in an empty FOR, or a failure that stops the run at once
  int colour = 0;        // of DIAGNOSE
  TextFrame text;        // the frame of the last TEXT statement
  bool diagnoseSkipped = false;
  // SAVE ... DELTA: the file of the last delta save and the picture it ends with.
  std::string deltaPath;
  std::vector<std::uint8_t> reference;
  // The video files SAVE has written in this run, each locked against other writers until it ends.
  std::vector<std::string> savedPaths;
  std::vector<DosFileLockHandle> saveLocks;
};

// FAST stops the key poll after each line, and in a FOR with an empty body.
inline bool PollsKeys(const FrameRun& run) { return !run.fast; }
// A frame script's blocks put no settings back when they end.
inline void RestoreSettings(FrameRun&, NoSettings) {}

// The system chart (allocated when the configuration had none).
ColorChart& SystemChart(FrameRun& run);
// Raises code 25 with context as its only text and stops the run.
void FailFrameRun(FrameRun& run, const char* context);
// True when the line's expressions failed, so that its statement must have no effect.
bool ExpressionsFailed(const FrameRun& run);
// The value of the expression at token index, and the index after it.
float EvaluateAt(FrameRun& run, const TokenLine& tokens, int index, int& next);

// The statements, each given its line's tokens.
void RunScreenStatement(FrameRun& run, const TokenLine& tokens);
void RunChangeStatement(FrameRun& run, const TokenLine& tokens);
void RunFilterStatement(FrameRun& run, const TokenLine& tokens);
void RunMoveStatement(FrameRun& run, const TokenLine& tokens);
void RunLoadStatement(FrameRun& run, const TokenLine& tokens, bool overlay);
void RunSaveStatement(FrameRun& run, const TokenLine& tokens);
void RunDeleteStatement(FrameRun& run, const TokenLine& tokens);
void RunLoadChartStatement(FrameRun& run, const TokenLine& tokens);
void RunSaveChartStatement(FrameRun& run);
void RunColorChartStatement(FrameRun& run, const TokenLine& tokens);
void RunChartStatement(FrameRun& run, const TokenLine& tokens);
void RunMouseStatement(FrameRun& run, const TokenLine& tokens);
void RunDiagnoseStatement(FrameRun& run, const TokenLine& tokens);

}  // namespace quendix
