#!/usr/bin/env bash
# GIF export against ffmpeg: the sample animation SPINTOP compiled to a video of as many frames as
# asked, exported as a looping GIF by quendix-batch, and the same frames, as PNG files, made into
# a GIF by ffmpeg at its defaults; the best of three runs each, and the sizes. Installs ffmpeg when
# it is missing.
# Usage: bench/vs-ffmpeg.sh [BUILD_DIR] [FRAMES...]   (default build/release, 200 and 1000 frames)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build/release}" && pwd)"
shift || true
counts=("${@:-200 1000}")
counts=(${counts[@]})

. "$repo/bench/need_command.sh"
need_command ffmpeg ffmpeg
cmake --build "$build" --target quendix-batch quendix_home >/dev/null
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

echo "cores: $(nproc); ffmpeg $(ffmpeg -version | head -1 | cut -d' ' -f3)"
for count in "${counts[@]}"; do
  folder="$work/$count"
  mkdir -p "$folder"
  echo "compiling $count frames ..."
  for object in SPINTOP.WNM TOP.WBJ FLOOR.WBJ; do cp "$build/home/WORK/$object" "$folder/"; done
  "$batch" unpack "$folder/SPINTOP.WNM" | sed "s/^number of frames: .*/number of frames: $count/" >"$folder/spin.txt"
  "$batch" pack "$folder/spin.txt" -o "$folder/SPIN.WNM"
  (cd "$folder" && "$batch" compile SPIN.WNM -o SPIN.VDO >/dev/null)
  "$batch" export "$folder/SPIN.VDO" -o "$folder/frames/"
  ours=$(best_of_three "$batch" export "$folder/SPIN.VDO" -o "$folder/ours.gif" --fps 10)
  theirs=$(best_of_three ffmpeg -loglevel error -y -framerate 10 -i "$folder/frames/SPIN_%04d.png" "$folder/ffmpeg.gif")
  ours_bytes=$(stat -c %s "$folder/ours.gif")
  theirs_bytes=$(stat -c %s "$folder/ffmpeg.gif")
  awk -v n="$count" -v a="$ours" -v b="$theirs" -v x="$ours_bytes" -v y="$theirs_bytes" 'BEGIN {
    printf "%5d frames: quendix-batch export %.3f s, ffmpeg %.3f s, time ratio %.2f; GIF %d bytes, ffmpeg %d bytes, size ratio %.3f\n",
      n, a, b, a / b, x, y, x / y }' 
done
