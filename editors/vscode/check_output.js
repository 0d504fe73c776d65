// Reading what quendix-batch check prints: every "FILE:LINE:COLUMN: error: MESSAGE" line of stderr,
// the lines and columns counted from 1 as the check counts them. Kept apart from the extension so
// that it can be tested without an editor.
'use strict';

const kErrorLine = /^(.+?):(\d+):(\d+): (error): (.*)$/;

// The problems of the check's output, in the order printed; other lines (the environment's
// message after the failing lines) are left out.
function parseCheckOutput(text) {
  const problems = [];
  for (const line of text.split('\n')) {
    const m = kErrorLine.exec(line);
    if (!m) continue;
    problems.push({ file: m[1], line: Number(m[2]), column: Number(m[3]), severity: m[4], message: m[5] });
  }
  return problems;
}

module.exports = { parseCheckOutput, kErrorLine };
