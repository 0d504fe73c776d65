// One script line tokenized for a statement test, and the view of a 90 degree lens with aspect 0.8.
#pragma once

#include <string>

#include "render/render_context.h"
#include "script/token.h"
#include "script/tokenizer.h"

namespace quendix {

// The text lives as long as its tokens, which point into it.
struct StatementLine {
  explicit StatementLine(const char* source) : text(source), tokens(*TokenizeLine(text.data())) {}
  std::string text;
  TokenLine tokens;
};

inline CameraView NinetyDegreeView() {
  CameraView view;
  view.hs = 160;
  view.vs = 128;
  return view;
}

}  // namespace quendix
