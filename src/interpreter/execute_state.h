// The program-wide values of the interpreter in one record, and its reset.
#pragma once

namespace quendix {

struct ExecuteState {
  // Threads for the lighting pass when its pixels are independent: 0 for one per processor,
  // 1 for the pass in the calling thread alone.
  int lightWorkers = 0;
  // The fewest lit pixels worth handing out to threads; a smaller picture is lit in order.
  int parallelLitPixels = 1024;
  // The light formulas in the parts that the lights of a pixel share and that a column's pixels
  // remember (the same values); false: LightContribution whole for every LIGHT line, as written.
  bool sharedLightFormulas = true;
};

ExecuteState& TheExecuteState();
// Every value back to what it is at the start of the program.
void ResetExecuteState();

}  // namespace quendix
