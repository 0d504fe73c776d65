#!/usr/bin/env bash
# quendix-batch run: a frame script that loads, moves and saves, checked with info and export;
# data files beside the script, DIAGNOSE on stderr, and the messages and status of faulty scripts.
set -euo pipefail
build="$(cd "${1:?usage: run_batch.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "run_batch: $*" >&2; exit 1; }

# script FILE.WVF: a frame editor file in scripts/ from the lines on stdin.
script() {
  { echo "QUENDIX frame document"; printf 'description:\n%.0s' 1 2 3 4; echo; echo "frame details:"; sed 's/^/| /'; } \
    >"scripts/$1.txt"
  "$batch" pack "scripts/$1.txt" -o "scripts/$1"
}
# pixel PNG X Y: the colour of one pixel.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

mkdir scripts videos
QUENDIX_SAMPLE_VIDEO_DIR="$work/videos" "$build/tests/quendix_tests" --gtest_filter='VideoSample.*' >gtest.log ||
  { cat gtest.log; fail "the sample video was not written"; }

# Three frames of the sample in its own colours, each moved 10 pixels right and 4 up, saved with
# delta frames; the frame count goes to a data file.
script MOVER.WVF <<'EOF'
LOADCHART "SAMPLE"
FLOAT R[1]
FOR N = 0 TO 2
  LOAD "SAMPLE" FRAME N
  MOVE 10, 4
  SAVE "MOVED" DELTA
  R[0] = N + 1
  DIAGNOSE "FRAME ", N
WRITE "COUNT" FLOAT R
EOF
"$batch" run scripts/MOVER.WVF --video-dir videos 2>err.txt || fail "run: $(cat err.txt)"
"$batch" info videos/MOVED.VDO >info.txt
grep -qx 'frames: 3' info.txt || fail "info: $(cat info.txt)"
grep -qx 'frame 0: full, [0-9]* bytes' info.txt || fail "info: first frame: $(cat info.txt)"
[ "$(grep -c '^frame [12]: delta, ' info.txt)" = 2 ] || fail "info: delta frames: $(cat info.txt)"
[ "$(cat scripts/COUNT.DAT)" = 3 ] || fail "data file: $(cat scripts/COUNT.DAT)"
[ ! -e COUNT.DAT ] && [ ! -e videos/COUNT.DAT ] || fail "the data file is not beside the script"
grep -qx 'SIZE [0-9]* BYTES' err.txt || fail "DIAGNOSE header: $(cat err.txt)"
grep -qx 'FRAME 2' err.txt || fail "DIAGNOSE items: $(cat err.txt)"

# Every moved frame shows the sample's frame 10 pixels to the right and 4 rows higher.
for n in 0 1 2; do
  "$batch" export videos/SAMPLE.VDO -o "sample$n.png" --frame $n
  "$batch" export videos/MOVED.VDO -o "moved$n.png" --frame $n
  for point in "60 100" "100 90" "140 120" "200 100" "300 50"; do
    set -- $point
    [ "$(pixel "moved$n.png" $(($1 + 10)) $(($2 - 4)))" = "$(pixel "sample$n.png" "$1" "$2")" ] ||
      fail "frame $n: the pixel of $1, $2 did not move"
  done
  [ "$(pixel "moved$n.png" 5 199)" = "$(pixel "moved$n.png" 0 199)" ] || fail "frame $n: the bottom rows"
done

# The same script without --video-dir works on the videos of the current folder.
cp videos/SAMPLE.VDO .
"$batch" run scripts/MOVER.WVF 2>/dev/null || fail "run in the current folder"
"$batch" info MOVED.VDO | grep -qx 'frames: 3' || fail "the current folder's video"

# expect STATUS MESSAGE FILE.WVF: runs the script and compares its status and the last line of stderr.
expect() {
  local status=0
  "$batch" run "scripts/$3" --video-dir videos >out.txt 2>err.txt || status=$?
  [ "$status" = "$1" ] || fail "$3: status $status, stderr: $(cat err.txt)"
  [ "$(tail -n 1 err.txt)" = "$2" ] || fail "$3: '$(tail -n 1 err.txt)' instead of '$2'"
}
script SYNTAX.WVF <<'EOF'
LOAD "SAMPLE" FRAME 0
MOVE 1
SAVE "NEVER"
EOF
expect 1 "Syntax Error" SYNTAX.WVF
grep -qx 'scripts/SYNTAX.WVF:2:7: error: Syntax Error: end of line (frame details, line 2)' err.txt ||
  fail "the failing line: $(cat err.txt)"
"$batch" run scripts/SYNTAX.WVF --video-dir videos --format plain 2> err.txt && fail "SYNTAX.WVF ran"
grep -qx 'scripts/SYNTAX.WVF: frame details, line 2: MOVE 1' err.txt || fail "the failing line, plain: $(cat err.txt)"
[ ! -e videos/NEVER.VDO ] || fail "a script with a syntax error ran"
script EMPTY.WVF </dev/null
expect 1 "Nothing to execute" EMPTY.WVF
script MATHS.WVF <<'EOF'
X = 0
Y = 1 / X
EOF
expect 1 "Maths error: Divide by zero: Line 2" MATHS.WVF
script MISSING.WVF <<<'LOAD "NONE" FRAME 0'
expect 1 "File not found" MISSING.WVF
script PAST.WVF <<<'LOAD "SAMPLE" FRAME 12'
expect 1 "Video frame error" PAST.WVF
script MOUSE.WVF <<<'MOUSE X, Y COLOR K'
expect 1 "Mouse not detected" MOUSE.WVF
script CHART.WVF <<<'COLORCHART K'
expect 1 "Color chart editor not available" CHART.WVF
script ESCAPE.WVF <<<'SAVE "..\\OUT"'
expect 1 "String error: File name 8 character maximum: Line 1" ESCAPE.WVF
script LOOPS.WVF <<'EOF'
FOR A = 1 TO 2
  MOVE 0, 200
EOF
expect 1 "Move displacement too large" LOOPS.WVF

# A failing run names the line it stopped at before the report, which for a missing video
# has no line of its own; with FAST the run goes on to the end, and the line is still the one.
script NOFILE.WVF <<'EOF'
FOR F = 0 TO 2
  SCREEN F
  OVERLAY "NONE" FRAME 0
EOF
expect 1 "File not found" NOFILE.WVF
grep -qx 'scripts/NOFILE.WVF:3:3: error: File not found (frame details, line 3)' err.txt ||
  fail "the line of a missing video: $(cat err.txt)"
script FASTFILE.WVF <<'EOF'
FAST
LOAD "NONE" FRAME 0
SCREEN 2
EOF
expect 1 "File not found" FASTFILE.WVF
grep -qx 'scripts/FASTFILE.WVF:2:1: error: File not found (frame details, line 2)' err.txt ||
  fail "the line of a missing video with FAST: $(cat err.txt)"

status=0
"$batch" run 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "run without a file gave status $status"
status=0
"$batch" run scripts/MOVER.WVF --video-dir nowhere 2>err.txt || status=$?
[ "$status" = 1 ] && grep -q 'nowhere: no such folder' err.txt || fail "a missing video folder: $status $(cat err.txt)"
echo "run_batch: all passed"
