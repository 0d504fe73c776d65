#!/usr/bin/env bash
# quendix-batch check: correct and faulty documents of each kind, --lines, --section, exit codes.
set -euo pipefail
batch="$(cd "$1" && pwd)/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

chart() {
  echo "color chart:"
  for group in $(seq 0 15); do
    line=" "
    for shade in $(seq 0 15); do line+=" $group,$shade,$(( group + shade ))"; done
    echo "$line"
  done
}

# object NAME FILE PART-LINES... : an object document with one part, given by a heredoc on stdin
object() {
  { echo "QUENDIX object document"; printf 'description:\n%.0s' 1 2 3 4; echo; cat; echo; chart; } > "$1.txt"
  "$batch" pack "$1.txt" -o "$2"
}
animation() {
  { echo "QUENDIX animation document"; echo "video file: $1"; printf 'description:\n%.0s' 1 2 3 4
    echo "starting time: 0"; echo "time increment: 0.5"; echo "number of frames: $3"; echo; cat; echo; chart; } > "$1.txt"
  "$batch" pack "$1.txt" -o "$2"
}
frames() {
  { echo "QUENDIX frame document"; printf 'description:\n%.0s' 1 2 3 4; echo; cat; } > "$1.txt"
  "$batch" pack "$1.txt" -o "$2"
}

object BALL BALL.WBJ <<'EOF'
object part: SHELL
| DRAW U = 0 TO 1
|   DRAW V = 0 TO 2π
|     DISTANCE U * 5, V = 20

action details:
| COLOR 16 * 3 + 8
| COMPILE

camera details:
| POSITION 0, -150, 60
| FOCUS 250

light details:
| LIGHT CAMERA
EOF
object WHEEL WHEEL.WBJ <<'EOF'
object part: HUB
| PLOT 0, 0, 0

object part: WHEEL
| FOR I = 0 TO 7
|   PLOT I, 0, 0
| PLOT 2π, 1
| PLOT 1, 2, 3

action details:
| COMPILE
| FOCUS 1

camera details:
| FOCUS 250

light details:
EOF
mkdir anim
object ROLL anim/ROLL.WBJ <<'EOF'
object part: ROLL
| SPHERE U, V AT 0, 0, 0 SIZE 5
EOF
animation WALK anim/WALK.WNM 10 <<'EOF'
object: ROLL
| SHIFT X, TIME * 10
| COMPILE

camera details:
| POSITION 0, -200, 50

light details:
| LIGHT 1, 1, 1
EOF
cp anim/WALK.WNM STRAY.WNM  # the same animation outside the folder of its objects
animation ZERO ZERO.WNM 0 <<'EOF'
object: BALL
| COMPILE

camera details:
| FOCUS 100

light details:
EOF
animation LOST LOST.WNM 10 <<'EOF'
object: BALL
| COMPILE

object: GONE
| SHIFT W, 1

camera details:
| FOCUS 100

light details:
EOF
frames FADE FADE.WVF <<'EOF'
frame details:
| LOAD "CLIP" FRAME 0
| FILTER 2
| SAVE "OUT" DELTA
EOF
frames BROKEN BROKEN.WVF <<'EOF'
frame details:
| LOAD "CLIP" FRAME 0
| PLOT 1, 2, 3
| MOVE 1, 2
EOF
frames EMPTY EMPTY.WVF <<'EOF'
frame details:
EOF

# expect STATUS STDOUT STDERR -- ARGUMENTS...: runs check and compares both streams exactly.
expect() {
  local status="$1" out="$2" err="$3"
  shift 4
  local got=0
  "$batch" check "$@" > out.txt 2> err.txt || got=$?
  [[ "$got" -eq "$status" ]] || fail "check $* ended with $got, not $status: $(cat err.txt)"
  [[ "$(cat out.txt)" == "$out" ]] || fail "check $* printed '$(cat out.txt)', not '$out'"
  [[ "$(cat err.txt)" == "$err" ]] || fail "check $* said '$(cat err.txt)', not '$err'"
}

# Documents that may be executed print nothing, alone or together.
expect 0 "" "" -- BALL.WBJ
expect 0 "" "" -- anim/WALK.WNM
expect 0 "" "" -- FADE.WVF
expect 0 "" "" -- --lines BALL.WBJ anim/WALK.WNM FADE.WVF

# Faulty documents, --format plain: the environment's message alone, status 1.
expect 1 "" "Syntax error in action details" -- WHEEL.WBJ --format plain
expect 1 "" "ROLL file not found" -- STRAY.WNM --format plain
expect 1 "" "Frame count in time details" -- ZERO.WNM --format plain
expect 1 "" "GONE file not found" -- LOST.WNM --format=plain
expect 1 "" "Syntax Error" -- BROKEN.WVF --format plain
expect 1 "" "Nothing to execute" -- EMPTY.WVF --format plain

# --lines with --format plain: every failing line by its section, the line as UTF-8, then the message.
expect 1 "" "WHEEL.WBJ: object part WHEEL, line 3: PLOT 2π, 1
WHEEL.WBJ: action details, line 2: FOCUS 1
Syntax error in action details" -- WHEEL.WBJ --lines --format plain
expect 1 "" "BROKEN.WVF: frame details, line 2: PLOT 1, 2, 3
Syntax Error" -- --lines BROKEN.WVF --format plain
expect 1 "" "LOST.WNM: GONE action details, line 1: SHIFT W, 1
GONE file not found" -- --lines LOST.WNM --format plain

# Several files: each message names its file; the status is 1 when any fails.
expect 1 "" "WHEEL.WBJ: Syntax error in action details
STRAY.WNM: ROLL file not found" -- BALL.WBJ WHEEL.WBJ STRAY.WNM FADE.WVF --format plain

# The compiler form (the default): FILE:LINE:COLUMN of the first token refused, the section's
# message and that token, the section and its line named for an editor file; then the message.
expect 1 "" "WHEEL.WBJ:3:11: error: Syntax error in WHEEL: end of line (object part WHEEL, line 3)
WHEEL.WBJ:2:1: error: Syntax error in action details: \"FOCUS\" (action details, line 2)
Syntax error in action details" -- WHEEL.WBJ
expect 1 "" "BROKEN.WVF:2:1: error: Syntax Error: \"PLOT\" (frame details, line 2)
Syntax Error" -- BROKEN.WVF
expect 1 "" "Nothing to execute" -- EMPTY.WVF
expect 1 "" "ROLL file not found" -- STRAY.WNM
got=0; "$batch" check --format json WHEEL.WBJ 2> err.txt || got=$?
[[ "$got" -eq 2 ]] && grep -q "^quendix-batch check: --format takes plain or compiler$" err.txt || fail "--format json: $got $(cat err.txt)"

# A text form is checked as pack would read it, and its own lines and columns are named.
cp WHEEL.txt WHEEL.WBJ.txt
l1=$(grep -n '^| PLOT 2π, 1$' WHEEL.WBJ.txt | cut -d: -f1)
l2=$(grep -n '^| FOCUS 1$' WHEEL.WBJ.txt | cut -d: -f1)
expect 1 "" "WHEEL.WBJ.txt:$l1:13: error: Syntax error in WHEEL: end of line
WHEEL.WBJ.txt:$l2:3: error: Syntax error in action details: \"FOCUS\"
Syntax error in action details" -- WHEEL.WBJ.txt
cp BALL.txt BALL.WBJ.txt
expect 0 "" "" -- BALL.WBJ.txt
cp BALL.txt BALL.WVF.txt
expect 1 "" "BALL.WVF.txt: it holds an object document, which is named NAME.WBJ.txt" -- BALL.WVF.txt
printf 'QUENDIX object document\nobject part: A\n| PLOT 1, 2, 3\nnonsense\n' > BAD.WBJ.txt
expect 1 "" "BAD.WBJ.txt:4:1: error: \"nonsense\" is not a field or section of this kind of document" -- BAD.WBJ.txt
expect 1 "" "GONE.WBJ.txt: File not found" -- GONE.WBJ.txt
# An animation's objects as OBJ.WBJ or, where that is missing, OBJ.WBJ.txt.
mkdir textanim
"$batch" unpack anim/ROLL.WBJ > textanim/ROLL.WBJ.txt
cp WALK.txt textanim/WALK.WNM.txt
expect 0 "" "" -- textanim/WALK.WNM.txt
# Both forms: the editor file is read, and check says so at the object's line.
cp anim/ROLL.WBJ textanim/ROLL.WBJ
line=$(grep -n '^object: ROLL$' textanim/WALK.WNM.txt | cut -d: -f1)
expect 0 "" "textanim/WALK.WNM.txt:$line:1: warning: ROLL.WBJ is read, not the text ROLL.WBJ.txt beside it" -- textanim/WALK.WNM.txt
rm textanim/ROLL.WBJ
rm textanim/ROLL.WBJ.txt
line=$(grep -n '^object: ROLL$' textanim/WALK.WNM.txt | cut -d: -f1)
expect 1 "" "textanim/WALK.WNM.txt:$line:1: error: ROLL file not found
ROLL file not found" -- textanim/WALK.WNM.txt

# Files that cannot be checked.
expect 1 "" "NONE.WBJ: File not found" -- NONE.WBJ
cp BALL.txt NOTES.TXT
expect 1 "" "NOTES.TXT: an editor file ends in .WBJ, .WNM or .WVF" -- NOTES.TXT
head -c 150 BALL.WBJ > SHORT.WBJ
"$batch" check SHORT.WBJ 2> err.txt && fail "a damaged file passed"
grep -q "^SHORT.WBJ: it is damaged" err.txt || fail "damage not reported: $(cat err.txt)"

# --section: the error count of each line, typed as UTF-8; status 1 when any fails.
expect 0 $'0\tPLOT 1, 2, 3\n0\tX = 2π * SIN 45°' "" -- --section obj "PLOT 1, 2, 3" "X = 2π * SIN 45°"
expect 1 $'0\tLIGHT CAMERA\n1\tPLOT 1, 2, 3\n0\t' "" -- --section lgt "LIGHT CAMERA" "PLOT 1, 2, 3" ""
expect 1 $'1\tSHIFT W, 5' "" -- --section=cam "SHIFT W, 5"

# Wrong usage: status 2.
"$batch" check > /dev/null 2>&1 && fail "check without a file passed"
status=0; "$batch" check 2> /dev/null || status=$?
[[ "$status" -eq 2 ]] || fail "check without arguments ended with $status"
status=0; "$batch" check --section xyz "PLOT 1, 2, 3" 2> err.txt || status=$?
[[ "$status" -eq 2 ]] || fail "an unknown section ended with $status"
grep -q "^quendix-batch check: --section takes obj, act, cam, lgt or frm" err.txt || fail "$(cat err.txt)"
echo "check_batch: all passed"
