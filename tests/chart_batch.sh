#!/usr/bin/env bash
# quendix-batch chart import and export, and pack --chart: palettes of other programs in and out.
set -euo pipefail
build="${1:?usage: chart_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
home="$build/home"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "chart_batch: $*" >&2; exit 1; }

# Export then import gives back the chart, byte for byte, in every format, from a chart file and
# from a document.
for format in hex gpl pal; do
  "$batch" chart export "$home/QUENDIX.RGB" -o "$work/system.$format"
  "$batch" chart import "$work/system.$format" -o "$work/BACK.RGB"
  cmp -s "$home/QUENDIX.RGB" "$work/BACK.RGB" || fail "$format: the chart came back changed"
done
[ "$(wc -l <"$work/system.hex")" = 256 ] || fail "the hex palette does not hold 256 lines"
head -1 "$work/system.gpl" | grep -qx 'GIMP Palette' || fail "the GIMP palette's first line"
[ "$(head -3 "$work/system.pal" | tr -d '\r' | tr '\n' ' ')" = "JASC-PAL 0100 256 " ] || fail "the JASC header"
"$batch" chart export "$home/WORK/GLOSSY.WBJ" -o "$work/glossy.hex"
"$batch" unpack "$home/WORK/GLOSSY.WBJ" >"$work/glossy.txt"

# Three colours become groups 1 to 3, each colour at shade 8 (in 6 bits: 128 is 32, shown as 130);
# pack --chart gives the chart to a document.
printf 'GIMP Palette\nName: three\n#\n255 0 0 red\n0 128 255 sky\n250 250 210 cream\n' >"$work/three.gpl"
"$batch" chart import "$work/three.gpl" -o "$work/THREE.RGB"
[ "$(stat -c %s "$work/THREE.RGB")" = 768 ] || fail "the chart file is not 768 bytes"
"$batch" pack "$work/glossy.txt" -o "$work/BALL.WBJ" --chart "$work/three.gpl"
"$batch" chart export "$work/BALL.WBJ" -o "$work/ball.hex"
"$batch" chart export "$work/THREE.RGB" -o "$work/three.hex"
cmp -s "$work/ball.hex" "$work/three.hex" || fail "pack --chart gave another chart than chart import"
[ "$(sed -n '25p;41p;57p' "$work/three.hex" | tr '\n' ' ')" = "ff0000 0082ff fbfbd2 " ] ||
  fail "shade 8 of groups 1 to 3: $(sed -n '25p;41p;57p' "$work/three.hex" | tr '\n' ' ')"

# Refusals: a palette of 20 colours, a line that is no colour, a wrong action or ending.
for n in $(seq 20); do printf '%02x%02x%02x\n' "$n" "$n" "$n"; done >"$work/twenty.hex"
if "$batch" chart import "$work/twenty.hex" -o "$work/X.RGB" 2>"$work/err.txt"; then fail "20 colours accepted"; fi
grep -q 'a palette of 20 colours' "$work/err.txt" || fail "20 colours: $(cat "$work/err.txt")"
printf 'JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\nred\r\n' >"$work/bad.pal"
if "$batch" chart import "$work/bad.pal" -o "$work/X.RGB" 2>"$work/err.txt"; then fail "a bad line accepted"; fi
grep -q 'line 5' "$work/err.txt" || fail "bad line: $(cat "$work/err.txt")"
[ ! -e "$work/X.RGB" ] || fail "a failed import left a chart file"
status=0; "$batch" chart swap "$work/three.gpl" -o "$work/X.RGB" 2>/dev/null || status=$?
[ $status = 2 ] || fail "a wrong action gave status $status"
status=0; "$batch" chart export "$work/three.gpl" -o "$work/x.hex" 2>/dev/null || status=$?
[ $status = 2 ] || fail "export of a palette gave status $status"
