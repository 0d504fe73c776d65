// One reset of every program-wide value of the system, for tests and for each batch run.
#pragma once

namespace quendix {

// Resets the records of every folder that keeps program-wide values: the PC (display, console,
// mouse, playback timer), the text interface (with the help viewer's search key), the script
// language (the random generator, the evaluator's choice), the renderer (the last plotted position), the
// work (the lighting pass's threads), playback (its frame schedule), the editing screens
// (the chart editor's selection) and the shell. A folder that gains such values gives them a
// record with a reset and adds it here.
void ResetSystemState();
// Resets what one piece of work owns, so that it starts as a fresh run would while the PC, the
// drives and the front-end stay: the script language and the work.
void ResetWorkState();

}  // namespace quendix
