// DIAGNOSE in frame scripts: the compressed size of the screen and the listed items, on the picture or to the hook.
#include <string>

#include "interpreter/diagnose.h"
#include "frames/frame_run.h"
#include "script/strings.h"

namespace quendix {
namespace {

constexpr int kMaxItemsLength = 51;

}  // namespace

void RunDiagnoseStatement(FrameRun& run, const TokenLine& tokens) {
  if (!run.hooks.reportDiagnose) {
    RunDiagnose(run.colour, DiagnoseKind::kFrameDetails, *run.scope, tokens, DiagnoseView{run.picture, {}},
                run.diagnoseSkipped);
    return;
  }
  char items[kMaxItemsLength + 1] = {};
  BuildString(tokens, *run.scope, items, kMaxItemsLength, 1);
  run.hooks.reportDiagnose(DiagnoseHeader(DiagnoseKind::kFrameDetails, *run.scope, DiagnoseView{run.picture, {}}), items);
}

}  // namespace quendix
