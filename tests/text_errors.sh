#!/usr/bin/env bash
# Faults put into documents in their text form are named where they are: FILE:LINE:COLUMN with the
# text file's own line and the column of the token refused, by check and by render or compile
# when their check fails, and by render for an error met while it runs.
set -euo pipefail
build="$(cd "${1:?usage: text_errors.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
home="$build/home"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$batch" unpack "$home/WORK/GLOSSY.WBJ" > GLOSSY.txt
"$batch" unpack "$home/WORK/CAROUSEL.WNM" > CAROUSEL.txt
"$batch" unpack "$home/WORK/SCENE.WBJ" > SCENE.WBJ.txt

rows=(
  'check~COLOR 16 * 10 + 7~@COLOUR 16 * 10 + 7~Syntax error in action details: "COLOUR"'
  'render~COLOR 16 * 10 + 7~  @PLOTT 1, 2, 3~Syntax error in action details: "PLOTT"'
  'check~POSITION 0, 0, 5~POSITION 0, 0, @(5~Syntax error in action details: "("'
  'render~POSITION 0, 0, 5~POSITION 0, 0, 5@, 6~Syntax error in action details: ","'
  'check~FOCUS 40°~FOCUS 40°@, 2~Syntax error in camera details: ","'
  'check~POSITION 0, 0, 5~@FOCUS 40°~Syntax error in action details: "FOCUS"'
  'check~SPHERE A, B AT 0, 0, 0 SIZE 1~SPHERE A, B AT 0, 0, 0 SIZE@~Syntax error in BALL: end of line'
  'check~AMBIENCE 0.2~@PLOT 1, 2, 3~Syntax error in light details: "PLOT"'
  'render~POSITION 0, 0, 5~@CALL NOWHERE~Error in action details: Label NOWHERE undefined: Line {N}'
  'render~COLOR 16 * 10 + 7~ @X = SQRT(0 - 4)~Error in action details: Mathematical error: Square root negative: Line {N}'
)
# Each row: the command, the script line of the sample replaced, its replacement ("@" marks the
# column expected and is taken out), the message expected after "error: ".
for row in "${rows[@]}"; do
  IFS='~' read -r command original replacement message <<<"$row"
  before="| ${replacement%%@*}"
  column=$(( $(printf '%s' "$before" | LC_ALL=C.UTF-8 wc -m) + 1 ))  # characters, not bytes
  written="${before}${replacement#*@}"
  line=$(grep -nxF -- "| $original" GLOSSY.txt | head -n 1 | cut -d: -f1)
  [ -n "$line" ] || fail "no line '$original' in the sample"
  awk -v n="$line" -v text="$written" 'NR == n { print text; next } { print }' GLOSSY.txt > FAULT.WBJ.txt
  # {N}: the line within its section, which a run-time report counts ("Line 3").
  header=$(head -n "$line" GLOSSY.txt | grep -n '^[a-z][a-z ]*:' | tail -n 1 | cut -d: -f1)
  message="${message//\{N\}/$((line - header))}"
  status=0
  if [ "$command" = check ]; then
    "$batch" check FAULT.WBJ.txt 2> err.txt || status=$?
  else
    "$batch" render FAULT.WBJ.txt -o out.png 2> err.txt || status=$?
  fi
  [ "$status" -eq 1 ] || fail "$command of '$written' ended with $status"
  grep -qxF -- "FAULT.WBJ.txt:$line:$column: error: $message" err.txt ||
    fail "$command of '$written': expected FAULT.WBJ.txt:$line:$column: error: $message, got: $(cat err.txt)"
done

# The same fault in the editor file: the section's own line, the section named.
awk '{ sub(/^\| COLOR 16 \* 10 \+ 7$/, "| COLOUR 5"); print }' GLOSSY.txt > FAULT.txt
"$batch" pack FAULT.txt -o FAULT.WBJ
"$batch" check FAULT.WBJ 2> err.txt && fail "a faulty editor file passed"
index=$(( $(grep -n '^| COLOR 16 \* 10 + 7$' GLOSSY.txt | cut -d: -f1) - $(grep -n '^action details:$' GLOSSY.txt | cut -d: -f1) ))
grep -qxF "FAULT.WBJ:$index:1: error: Syntax error in action details: \"COLOUR\" (action details, line $index)" err.txt ||
  fail "the editor file's fault: $(cat err.txt)"

# An animation's object that is in neither form: its "object:" line; a faulty object entry's line.
sed 's/^object: SCENE$/object: NOSUCH/' CAROUSEL.txt > BAD.WNM.txt
line=$(grep -n '^object: NOSUCH$' BAD.WNM.txt | cut -d: -f1)
for command in check compile; do
  "$batch" $command BAD.WNM.txt > /dev/null 2> err.txt && fail "$command of a missing object passed"
  grep -qxF "BAD.WNM.txt:$line:1: error: NOSUCH file not found" err.txt || fail "$command, missing object: $(cat err.txt)"
done
first=$(grep -n '^object: SCENE$' CAROUSEL.txt | cut -d: -f1)
awk -v n="$((first + 1))" 'NR == n { print "| SHIFT W, 1"; next } { print }' CAROUSEL.txt > SHIFT.WNM.txt
"$batch" compile SHIFT.WNM.txt -o S.VDO > /dev/null 2> err.txt && fail "a faulty animation compiled"
grep -qxF "SHIFT.WNM.txt:$((first + 1)):3: error: Syntax error in SCENE action details: \"SHIFT\"" err.txt ||
  fail "the animation's faulty line: $(cat err.txt)"
[ ! -e S.VDO ] || fail "a faulty animation made a video"
# A frame that breaks while the compile runs names the line of the animation it stopped at.
sed 's/^| FOCUS 50°$/| FOCUS 500°/' CAROUSEL.txt > WIDE.WNM.txt
line=$(grep -n '^| FOCUS 500°$' WIDE.WNM.txt | cut -d: -f1)
"$batch" compile WIDE.WNM.txt -o W.VDO > /dev/null 2> err.txt && fail "a breaking animation compiled"
grep -qxF "WIDE.WNM.txt:$line:3: error: Break in frame 1: Error in camera details: Focus 0 to 180°: Line 1" err.txt ||
  fail "the line a frame broke at: $(cat err.txt)"
echo "text_errors: ${#rows[@]} faults and 5 more named where they are"
