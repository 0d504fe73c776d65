#!/usr/bin/env bash
# compile --jobs N against --jobs 1: the sample animation CAROUSEL (100 frames, none of which
# leaves anything for the next) compiled by whole quendix-batch processes, timed by hyperfine in
# one run for N = 1, 2, 4, 8 and every processor; prints the medians, the speed-ups and the aim of
# 0.7 x N, and checks that every video is the same file. Installs hyperfine when it is missing.
# FRAMES gives other lengths of the same animation (its frame count patched, "1000 2000" for the
# long runs where the hand-out of jobs matters), JOBS other worker counts ("1 8").
# Usage: [FRAMES="100 1000"] [JOBS="1 8"] [WARMUP=0] bench/parallel-frames.sh [BUILD_DIR] [RUNS]
#        (default build/release, 3 runs each, 100 frames)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build/release}" && pwd)"
runs="${2:-3}"

. "$repo/bench/need_command.sh"
need_command hyperfine hyperfine
cmake --build "$build" --target quendix-batch quendix_samples >/dev/null
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/home/WORK/CAROUSEL.WNM" "$build/home/WORK/SCENE.WBJ" "$work/"
cd "$work"

cores=$(nproc)
jobs=()
for n in ${JOBS:-1 2 4 8 $cores}; do
  [ "$n" -le "$cores" ] && [[ ! " ${jobs[*]} " =~ " $n " ]] && jobs+=("$n")
done
[ "${jobs[0]}" = 1 ] || jobs=(1 "${jobs[@]}")  # the speed-ups are against one job

for frames in ${FRAMES:-100}; do
  # The number of frames: the 8-byte field at offset 230 of the animation file.
  printf '%-8s' "$frames" | tr ' ' '\0' | dd of=CAROUSEL.WNM bs=1 seek=230 conv=notrunc status=none
  commands=()
  for n in "${jobs[@]}"; do commands+=("$batch compile CAROUSEL.WNM -o J$n.VDO --replace --jobs $n"); done
  hyperfine -N --warmup "${WARMUP:-1}" --runs "$runs" --export-csv times.csv "${commands[@]}" >/dev/null

  for n in "${jobs[@]}"; do
    cmp -s J1.VDO "J$n.VDO" || { echo "parallel-frames: --jobs $n made another video" >&2; exit 1; }
  done
  echo "processors: $cores; CAROUSEL, $frames frames; median of $runs runs; load $(cut -d' ' -f1-3 /proc/loadavg)"
  # times.csv: command,mean,stddev,median,user,system,min,max
  awk -F, -v list="${jobs[*]}" 'NR > 1 { median[NR - 1] = $4 }
    END {
      n = split(list, jobs, " ")
      for (k = 1; k <= n; ++k) {
        printf "--jobs %-3d %7.2f s   %5.2f x   (aim %5.2f x)\n", jobs[k], median[k], median[1] / median[k], 0.7 * jobs[k]
      }
    }' times.csv
done
