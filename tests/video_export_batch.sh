#!/usr/bin/env bash
# quendix-batch export to APNG, WebM and MP4, and --scale and --aspect: every file passes ffprobe,
# decodes (with ffmpeg) to the PNG frames laid out the same way, lasts frames / fps, and a failed
# export leaves the old file as it was.
set -euo pipefail
build="${1:?usage: video_export_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "video_export_batch: $*" >&2; exit 1; }
command -v ffprobe >/dev/null || fail "ffmpeg is missing (tools/install-dependencies installs it)"

QUENDIX_SAMPLE_VIDEO_DIR="$work" "$build/tests/quendix_tests" --gtest_filter='VideoSample.*' >"$work/gtest.log" ||
  { cat "$work/gtest.log"; fail "the sample video was not written"; }
video="$work/SAMPLE.VDO"
frames=12

# The RGB bytes of every frame of a file, decoded by ffmpeg.
rgb_of() { ffmpeg -v error "$@" -f rawvideo -pix_fmt rgb24 -; }
digest_of() { rgb_of "$@" | md5sum | cut -d' ' -f1; }
# ffprobe's value of one entry of the first video stream or of the format.
probe() { ffprobe -v error -select_streams v:0 -show_entries "$1" -of default=noprint_wrappers=1:nokey=1 "$2" | head -1; }

# --scale and --aspect on single pictures and on PNG frames.
"$batch" export "$video" -o "$work/one.png" --frame 3 --scale 2 --aspect 4:3
[ "$(probe stream=width "$work/one.png")x$(probe stream=height "$work/one.png")" = 640x480 ] || fail "one.png size"
"$batch" export "$video" -o "$work/big.png" --frame 3 --scale 5 --aspect 4:3
[ "$(probe stream=height "$work/big.png")" = 1200 ] || fail "big.png height"
# At scale 5 every source pixel is a 5 x 6 block, as ImageMagick's point filter makes it.
"$batch" export "$video" -o "$work/plain.png" --frame 3
convert "$work/plain.png" -filter point -resize '1600x1200!' "$work/blocks.png"
compare -metric AE "$work/big.png" "$work/blocks.png" null: 2>"$work/ae.txt" ||
  fail "the 1600 x 1200 picture differs from the 320 x 200 one in whole blocks in $(cat "$work/ae.txt") pixels"
"$batch" export "$video" -o "$work/frames43/" --aspect 4:3
"$batch" export "$video" -o "$work/frames2/" --scale 2
[ "$(ls "$work/frames43" | wc -l)" = $frames ] || fail "4:3 frames"
reference43=$(digest_of -i "$work/frames43/SAMPLE_%04d.png")
reference2=$(digest_of -i "$work/frames2/SAMPLE_%04d.png")

# APNG: every frame exact (the later ones as changed rectangles), by -o .apng and by --apng.
"$batch" export "$video" -o "$work/clip.apng" --aspect 4:3 --fps 30
"$batch" export "$video" -o "$work/clip.png" --apng --aspect 4:3 --fps 30
cmp -s "$work/clip.apng" "$work/clip.png" || fail "--apng writes another file than .apng"
[ "$(probe stream=codec_name "$work/clip.apng")" = apng ] || fail "APNG codec: $(probe stream=codec_name "$work/clip.apng")"
[ "$(digest_of -f apng -i "$work/clip.apng")" = "$reference43" ] || fail "the APNG's frames differ from the PNG frames"
[ "$(ffprobe -v error -f apng -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$work/clip.apng")" = $frames ] ||
  fail "APNG frame count"

# Lossless WebM and MP4: pixel for pixel the PNG frames.
for format in webm mp4; do
  "$batch" export "$video" -o "$work/exact.$format" --lossless --aspect 4:3 --fps 25
  [ "$(digest_of -i "$work/exact.$format")" = "$reference43" ] || fail "lossless $format differs from the PNG frames"
done
[ "$(probe stream=codec_name "$work/exact.webm")" = vp9 ] || fail "WebM codec"
[ "$(probe stream=codec_name "$work/exact.mp4")" = h264 ] || fail "MP4 codec"

# Lossy at the default scale 2: at least 40 dB against the PNG frames at scale 2.
for format in webm mp4; do
  "$batch" export "$video" -o "$work/lossy.$format"
  [ "$(probe stream=width "$work/lossy.$format")" = 640 ] || fail "lossy $format is not made at scale 2"
  rgb_of -i "$work/frames2/SAMPLE_%04d.png" >"$work/reference.rgb"
  psnr=$(ffmpeg -hide_banner -i "$work/lossy.$format" -f rawvideo -pix_fmt rgb24 -s 640x400 -framerate 10 -i "$work/reference.rgb" \
    -lavfi '[0:v]format=rgb24[a];[a][1:v]psnr' -f null - 2>&1 | sed -n 's/.*average:\([0-9.inf]*\).*/\1/p')
  awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p + 0 >= 40) }' || fail "lossy $format: $psnr dB"
done

# Durations: frames / fps within 1 ms, for WebM and MP4 as the container says, for APNG as its
# frames add up.
for fps in 24 25 30 60; do
  for format in webm mp4; do
    "$batch" export "$video" -o "$work/timed.$format" --fps $fps --scale 1 --crf 30
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/timed.$format")
    awk -v d="$duration" -v n=$frames -v f=$fps 'BEGIN { e = d - n / f; exit !(e < 0.001 && e > -0.001) }' ||
      fail "$format at $fps fps lasts $duration s"
  done
  "$batch" export "$video" -o "$work/timed.apng" --fps $fps
  total=$(ffprobe -v error -f apng -show_entries packet=duration_time -of csv=p=0 "$work/timed.apng" | awk '{ t += $1 } END { print t }')
  awk -v d="$total" -v n=$frames -v f=$fps 'BEGIN { e = d - n / f; exit !(e < 0.001 && e > -0.001) }' ||
    fail "APNG at $fps fps lasts $total s"
done

# GIF: 60 frames a second are shown as 50, frames left out evenly, with a note.
"$batch" export "$video" -o "$work/fast.gif" --fps 60 2>"$work/note.txt"
grep -q 'left out' "$work/note.txt" || fail "no note for the frames left out"
[ "$(identify -format '%T\n' "$work/fast.gif" | sort -u)" = 2 ] || fail "60 fps GIF delays"
[ "$(identify -format '%T\n' "$work/fast.gif" | wc -l)" = 10 ] || fail "60 fps GIF frames"
"$batch" export "$video" -o "$work/thirty.gif" --fps 30
[ "$(identify -format '%T ' "$work/thirty.gif")" = "3 3 4 3 3 4 3 3 4 3 3 4 " ] ||
  fail "30 fps GIF delays: $(identify -format '%T ' "$work/thirty.gif")"

# A failed export leaves the file it would replace as it was, and no temporary beside it.
head -c -1 "$video" >"$work/CUT.VDO"
for format in webm mp4 apng gif png; do
  echo old >"$work/kept.$format"
  if [ $format = png ]; then
    "$batch" export "$work/CUT.VDO" -o "$work/kept.png" --apng 2>/dev/null && fail "a cut video exported"
  else
    "$batch" export "$work/CUT.VDO" -o "$work/kept.$format" 2>/dev/null && fail "a cut video exported"
  fi
  [ "$(cat "$work/kept.$format")" = old ] || fail "a failed $format export replaced the old file"
done
[ -z "$(ls -A "$work" | grep '^\.quendix-')" ] || fail "temporaries left: $(ls -A "$work" | grep '^\.quendix-')"

# Wrong combinations.
status=0; "$batch" export "$video" -o "$work/x.gif" --crf 10 2>/dev/null || status=$?
[ $status = 2 ] || fail "--crf with a GIF gave status $status"
status=0; "$batch" export "$video" -o "$work/x.webm" --aspect 16:9 2>/dev/null || status=$?
[ $status = 2 ] || fail "--aspect 16:9 gave status $status"
status=0; "$batch" export "$video" -o "$work/x.mp4" --crf 60 2>/dev/null || status=$?
[ $status = 2 ] || fail "--crf 60 with MP4 gave status $status"

# render: GLOSSY's ball, 180 x 144 pixels on the 320 x 200 screen, is 1.2 times as high at 4:3
# (173 rows), with the rows of the picture each shown once or twice.
home="$build/home"
"$batch" render "$home/WORK/GLOSSY.WBJ" -o "$work/ball.png" --bare >/dev/null 2>&1
"$batch" render "$home/WORK/GLOSSY.WBJ" -o "$work/ball43.png" --bare --aspect 4:3 >/dev/null 2>&1
square=$(convert "$work/ball.png" -trim -format '%wx%h' info:)
tall=$(convert "$work/ball43.png" -trim -format '%wx%h' info:)
[ "$square" = 180x144 ] || fail "the ball at square pixels: $square"
[ "$tall" = 180x173 ] || fail "the ball at 4:3: $tall"
