#!/usr/bin/env bash
# quendix-batch render: an object file checked, rendered and written as an indexed PNG, framed or
# bare, its picture stored back with --store, and the reports of documents that fail.
set -euo pipefail
build="${1:?usage: render_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "render_batch: $*" >&2; exit 1; }

# A chart of black but for colour 1 (0, 0, 42), 9 (0, 63, 0) and 12 (63, 21, 0).
chart() {
  echo "color chart:"
  for group in $(seq 0 15); do
    line=" "
    for shade in $(seq 0 15); do
      case $((group * 16 + shade)) in
        1) line+=" 0,0,42" ;;
        9) line+=" 0,63,0" ;;
        12) line+=" 63,21,0" ;;
        *) line+=" 0,0,0" ;;
      esac
    done
    echo "$line"
  done
}

# document NAME CAMERA ACTION...: a square part 2 units wide, 10 units in front of the camera.
document() {
  local name="$1" camera="$2"
  shift 2
  {
    echo "QUENDIX object document"
    echo
    echo "object part: SQUARE"
    echo "| POLYGON -1, -1, 10 : 1, -1, 10 : 1, 1, 10 : -1, 1, 10"
    echo
    echo "action details:"
    for line in "$@"; do echo "| $line"; done
    echo
    echo "camera details:"
    [ -z "$camera" ] || echo "| $camera"
    echo
    chart
  } >"$name.txt"
  "$batch" pack "$name.txt" -o "$name.WBJ"
}

pixel() { identify -format "%[pixel:p{$2,$3}]" "$1"; }

document SQUARE "SCREEN 1" "QUALITY 0" "COLOR 12" "COMPILE"

# The square's left edge: column 160 + floor(hs * -1 / 10) with hs = 160 / tan(0.3), the default lens.
left=$(awk 'BEGIN { hs = 160 * cos(0.3) / sin(0.3); x = -hs / 10; f = int(x); if (f > x) f--; print 160 + f }')

"$batch" render SQUARE.WBJ -o framed.png
file framed.png | grep -q 'PNG image data, 320 x 200, 8-bit colormap' || fail "PNG: $(file framed.png)"
"$batch" unpack SQUARE.WBJ >unpacked.txt
! grep -q '^picture:' unpacked.txt || fail "the file got a picture without --store"

if command -v identify >/dev/null 2>&1; then
  [ "$(pixel framed.png 160 100)" = 'srgb(255,85,0)' ] || fail "centre: $(pixel framed.png 160 100)"
  [ "$(pixel framed.png "$left" 100)" = 'srgb(255,85,0)' ] || fail "left edge $left: $(pixel framed.png "$left" 100)"
  [ "$(pixel framed.png $((left - 1)) 100)" = 'srgb(0,0,170)' ] || fail "left of the edge: $(pixel framed.png $((left - 1)) 100)"
  # The frame in the shipped object colour 15, black in this chart.
  [ "$(pixel framed.png 0 0)" = 'srgb(0,0,0)' ] || fail "frame: $(pixel framed.png 0 0)"

  # QUENDIX.CFG of the current folder: object colour 9 frames the picture in green.
  cp "$build/home/QUENDIX.CFG" QUENDIX.CFG
  printf '9\0\0' | dd of=QUENDIX.CFG bs=1 seek=0 conv=notrunc 2>/dev/null
  "$batch" render SQUARE.WBJ -o green.png
  [ "$(pixel green.png 0 0)" = 'srgb(0,255,0)' ] || fail "frame of QUENDIX.CFG: $(pixel green.png 0 0)"
  [ "$(pixel green.png 319 199)" = 'srgb(0,255,0)' ] || fail "frame corner: $(pixel green.png 319 199)"

  # --config names another configuration: colour 1 frames it.
  cp QUENDIX.CFG OTHER.CFG
  printf '1\0\0' | dd of=OTHER.CFG bs=1 seek=0 conv=notrunc 2>/dev/null
  "$batch" render SQUARE.WBJ -o other.png --config OTHER.CFG
  [ "$(pixel other.png 0 0)" = 'srgb(0,0,170)' ] || fail "frame of --config: $(pixel other.png 0 0)"
  rm QUENDIX.CFG

  # --bare: the picture without the frame and the name.
  "$batch" render SQUARE.WBJ -o bare.png --bare
  [ "$(pixel bare.png 0 0)" = 'srgb(0,0,170)' ] || fail "bare corner: $(pixel bare.png 0 0)"
  [ "$(pixel bare.png 160 100)" = 'srgb(255,85,0)' ] || fail "bare centre"
else
  echo "render_batch: identify not installed, pixels not checked"
fi

# --reference reduces every expression's slots instead of running its compiled form: the same file.
"$batch" render SQUARE.WBJ -o reference.png --reference
cmp -s framed.png reference.png || fail "--reference wrote another picture"
"$batch" render SQUARE.WBJ -o one.png --threads 1
cmp -s framed.png one.png || fail "--threads 1 wrote another picture"

# --store writes the framed picture into the object file.
"$batch" render SQUARE.WBJ -o stored.png --store
"$batch" unpack SQUARE.WBJ >unpacked.txt
grep -q '^picture: [0-9]* bytes$' unpacked.txt || fail "--store: no picture in the file"

# A document that fails its check: the check's message, status 1, no picture.
document NOCAM "" "COMPILE"
status=0
"$batch" render NOCAM.WBJ -o nocam.png 2>err.txt || status=$?
[ "$status" = 1 ] || fail "a failing check gave status $status"
grep -qx 'No camera details' err.txt || fail "check message: $(cat err.txt)"
[ ! -e nocam.png ] || fail "a picture of a failing document"

# A render that fails: the report on one line.
document BROKEN "SCREEN 1" "COLOR 12" "COMPILE" "X = 2" "X = X / 0"
status=0
"$batch" render BROKEN.WBJ -o broken.png 2>err.txt || status=$?
[ "$status" = 1 ] || fail "a failing render gave status $status"
grep -qx 'Error in action details: Mathematical error: Divide by zero: Line 4' err.txt || fail "report: $(cat err.txt)"
[ ! -e broken.png ] || fail "a picture of a failed render"

# A stop that waits for a key cannot be answered in a batch run.
document ASKS "SCREEN 1" "DIAGNOSE \"X\""
status=0
"$batch" render ASKS.WBJ -o asks.png 2>err.txt || status=$?
[ "$status" = 1 ] || fail "a key wait gave status $status"
grep -q 'waited for a key' err.txt || fail "key wait: $(cat err.txt)"

status=0
"$batch" render NONE.WBJ -o none.png 2>err.txt || status=$?
[ "$status" = 1 ] || fail "a missing file gave status $status"
status=0
"$batch" render SQUARE.WBJ -o square.gif 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "a .gif output gave status $status"
echo "render_batch: all checks passed"
