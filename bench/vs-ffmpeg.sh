#!/usr/bin/env bash
# Export against ffmpeg: the sample animation SPINTOP compiled to a video of as many frames as
# asked, exported by quendix-batch as a looping GIF, a WebM (VP9) and an MP4 (H.264) video, and the
# same frames, as PNG files, made into the same files by the ffmpeg command line (the GIF at its
# defaults, the videos with the encoder settings quendix-batch uses, from PNG frames at the same
# scale 2); the best of three runs each, the sizes, and the load average. Installs ffmpeg when it
# is missing.
# Usage: bench/vs-ffmpeg.sh [BUILD_DIR] [FRAMES...]   (default build/release, 200 and 1000 frames)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build/release}" && pwd)"
shift || true
counts=("${@:-200 1000}")
counts=(${counts[@]})

. "$repo/bench/need_command.sh"
need_command ffmpeg ffmpeg
cmake --build "$build" --target quendix-batch quendix_home quendix_samples >/dev/null
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The best wall time of three runs of a command, in seconds.
best_of_three() {
  local best="" start end elapsed
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v e="$elapsed" -v b="$best" 'BEGIN { exit !(e < b) }'; then best=$elapsed; fi
  done
  printf '%.3f' "$best"
}

echo "cores: $(nproc); ffmpeg $(ffmpeg -version | head -1 | cut -d' ' -f3); load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

# One line of figures: what, our time and bytes, ffmpeg's, and the ratios.
report() {
  awk -v n="$1" -v what="$2" -v a="$3" -v b="$4" -v x="$5" -v y="$6" 'BEGIN {
    printf "%5d frames, %-4s: quendix-batch export %.3f s, ffmpeg %.3f s, time ratio %.2f; %d bytes, ffmpeg %d bytes, size ratio %.3f\n",
      n, what, a, b, a / b, x, y, x / y }'
}
for count in "${counts[@]}"; do
  folder="$work/$count"
  mkdir -p "$folder"
  echo "compiling $count frames ..."
  for object in SPINTOP.WNM TOP.WBJ FLOOR.WBJ; do cp "$build/home/WORK/$object" "$folder/"; done
  "$batch" unpack "$folder/SPINTOP.WNM" | sed "s/^number of frames: .*/number of frames: $count/" >"$folder/spin.txt"
  "$batch" pack "$folder/spin.txt" -o "$folder/SPIN.WNM"
  (cd "$folder" && "$batch" compile SPIN.WNM -o SPIN.VDO >/dev/null)
  "$batch" export "$folder/SPIN.VDO" -o "$folder/frames/"
  "$batch" export "$folder/SPIN.VDO" -o "$folder/frames2/" --scale 2
  ours=$(best_of_three "$batch" export "$folder/SPIN.VDO" -o "$folder/ours.gif" --fps 10)
  theirs=$(best_of_three ffmpeg -loglevel error -y -framerate 10 -i "$folder/frames/SPIN_%04d.png" "$folder/ffmpeg.gif")
  report "$count" GIF "$ours" "$theirs" "$(stat -c %s "$folder/ours.gif")" "$(stat -c %s "$folder/ffmpeg.gif")"
  # The settings of quendix-batch's VP9 and H.264 coding (webm_writer.cpp, mp4_writer.cpp).
  ours=$(best_of_three "$batch" export "$folder/SPIN.VDO" -o "$folder/ours.webm" --fps 10)
  theirs=$(best_of_three ffmpeg -loglevel error -y -framerate 10 -i "$folder/frames2/SPIN_%04d.png" -pix_fmt yuv420p \
    -c:v libvpx-vp9 -crf 18 -b:v 0 -deadline good -cpu-used 4 -row-mt 1 -tile-columns 2 -g 100 "$folder/ffmpeg.webm")
  report "$count" WebM "$ours" "$theirs" "$(stat -c %s "$folder/ours.webm")" "$(stat -c %s "$folder/ffmpeg.webm")"
  ours=$(best_of_three "$batch" export "$folder/SPIN.VDO" -o "$folder/ours.mp4" --fps 10)
  theirs=$(best_of_three ffmpeg -loglevel error -y -framerate 10 -i "$folder/frames2/SPIN_%04d.png" -pix_fmt yuv420p \
    -c:v libx264 -preset fast -crf 16 -g 100 "$folder/ffmpeg.mp4")
  report "$count" MP4 "$ours" "$theirs" "$(stat -c %s "$folder/ours.mp4")" "$(stat -c %s "$folder/ffmpeg.mp4")"
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
