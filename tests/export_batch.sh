#!/usr/bin/env bash
# quendix-batch info and export of a video written by the encoder: PNG and GIF files that other tools accept.
set -euo pipefail
build="${1:?usage: export_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "export_batch: $*" >&2; exit 1; }

QUENDIX_SAMPLE_VIDEO_DIR="$work" "$build/tests/quendix_tests" --gtest_filter='VideoSample.*' >"$work/gtest.log" ||
  { cat "$work/gtest.log"; fail "the sample video was not written"; }
[ -s "$work/SAMPLE.VDO" ] || fail "no sample video"

"$batch" info "$work/SAMPLE.VDO" >"$work/info.txt"
grep -qx 'version: 2' "$work/info.txt" || fail "info: version"
grep -qx 'frames: 12' "$work/info.txt" || fail "info: frame count"
grep -qx 'frame 0: full, [0-9]* bytes' "$work/info.txt" || fail "info: first frame"
[ "$(grep -c '^frame [0-9]*: delta, ' "$work/info.txt")" = 11 ] || fail "info: delta frames"

"$batch" export "$work/SAMPLE.VDO" -o "$work/third.png" --frame 3
file "$work/third.png" | grep -q 'PNG image data, 320 x 200, 8-bit colormap' || fail "PNG: $(file "$work/third.png")"

"$batch" export "$work/SAMPLE.VDO" -o "$work/frames/"
[ "$(ls "$work/frames" | grep -c '^SAMPLE_[0-9]\{4\}\.png$')" = 12 ] || fail "folder: $(ls "$work/frames")"

"$batch" export "$work/SAMPLE.VDO" -o "$work/clip.gif" --fps 5
file "$work/clip.gif" | grep -q 'GIF image data, version 89a, 320 x 200' || fail "GIF: $(file "$work/clip.gif")"

# Refusals: a missing file, a frame past the end, a wrong option.
if "$batch" export "$work/NONE.VDO" -o "$work/x.png" 2>"$work/err.txt"; then fail "missing file accepted"; fi
grep -qxF "$work/NONE.VDO: File not found" "$work/err.txt" || fail "missing file: $(cat "$work/err.txt")"
if "$batch" info "$work/NONE.VDO" 2>"$work/err.txt"; then fail "info of a missing file"; fi
grep -qxF "$work/NONE.VDO: File not found" "$work/err.txt" || fail "info of a missing file: $(cat "$work/err.txt")"
if "$batch" join "$work/SAMPLE.VDO" "$work/NONE.VDO" -o "$work/ALL.VDO" 2>"$work/err.txt"; then fail "join of a missing file"; fi
grep -qxF "$work/NONE.VDO: File not found" "$work/err.txt" || fail "join of a missing file: $(cat "$work/err.txt")"
if "$batch" export "$work/SAMPLE.VDO" -o "$work/x.png" --frame 12 2>"$work/err.txt"; then fail "frame 12 accepted"; fi
grep -qxF "Video frame error: $work/SAMPLE.VDO holds 12 frames, --frame takes 0 to 11" "$work/err.txt" ||
  fail "frame 12: $(cat "$work/err.txt")"
head -c -1 "$work/SAMPLE.VDO" >"$work/CUT.VDO"
if "$batch" info "$work/CUT.VDO" >/dev/null 2>"$work/err.txt"; then fail "cut file accepted"; fi
grep -q '^CUT.VDO: Video frame error: frame 11 was cut off in writing ([0-9]* bytes at byte [0-9]*); compile --continue or --append cuts it off$' "$work/err.txt" ||
  fail "cut file: $(cat "$work/err.txt")"
status=0
"$batch" export "$work/SAMPLE.VDO" -o "$work/x.gif" --frame 2 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "--frame with a GIF gave status $status"

if command -v identify >/dev/null 2>&1; then
  [ "$(identify -format '%wx%h\n' "$work/third.png")" = 320x200 ] || fail "identify PNG"
  # Every frame on the 320 x 200 screen; the first whole, the later ones only where they changed.
  [ "$(identify -format '%Wx%H %T\n' "$work/clip.gif" | grep -c '^320x200 20$')" = 12 ] ||
    fail "identify GIF: $(identify -format '%Wx%H %T\n' "$work/clip.gif" | head -3)"
  [ "$(identify -format '%wx%h\n' "$work/clip.gif" | head -1)" = 320x200 ] || fail "the first GIF frame is not whole"
  [ "$(identify -format '%wx%h\n' "$work/clip.gif" | grep -vc '^320x200$')" -gt 0 ] ||
    fail "every GIF frame is whole: $(identify -format '%wx%h ' "$work/clip.gif")"
  # Drawn over one another, the GIF's frames are the video's frames, pixel for pixel.
  convert "$work/clip.gif" -coalesce "$work/coalesced_%04d.png"
  for n in $(seq -f '%04g' 0 11); do
    compare -metric AE "$work/frames/SAMPLE_$n.png" "$work/coalesced_$n.png" null: 2>"$work/ae.txt" ||
      fail "GIF frame $n differs from the video's in $(cat "$work/ae.txt") pixels"
  done
  identify -verbose "$work/clip.gif" >"$work/gif.txt"
  grep -q 'Iterations: 0' "$work/gif.txt" || fail "the GIF does not loop"
  # Frame 3: the disc's brightest shade (6-bit 63, 40, 4) at its centre, black in the corner.
  [ "$(identify -format '%[pixel:p{114,100}]' "$work/third.png")" = 'srgb(255,162,16)' ] ||
    fail "PNG centre: $(identify -format '%[pixel:p{114,100}]' "$work/third.png")"
  [ "$(identify -format '%[pixel:p{0,0}]' "$work/third.png")" = 'srgb(0,0,0)' ] || fail "PNG corner"
  [ "$(identify -format '%[pixel:p{114,100}]' "$work/frames/SAMPLE_0003.png")" = 'srgb(255,162,16)' ] ||
    fail "folder frame 3 centre"
else
  echo "export_batch: identify not installed, image checks by 'file' only"
fi
echo "export_batch: all checks passed"
