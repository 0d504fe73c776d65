#!/usr/bin/env bash
# compile --jobs N against --jobs 1: the sample animation CAROUSEL (100 frames, none of which
# leaves anything for the next) compiled by whole quendix-batch processes, timed by hyperfine in
# one run for N = 1, 2, 4, 8 and every processor; prints the medians, the speed-ups and the aim of
# 0.7 x N, and checks that every video is the same file. Installs hyperfine when it is missing.
# Usage: bench/parallel-frames.sh [BUILD_DIR] [RUNS]   (default build/release, 3 runs each)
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
for n in 1 2 4 8 "$cores"; do
  [ "$n" -le "$cores" ] && [[ ! " ${jobs[*]} " =~ " $n " ]] && jobs+=("$n")
done
commands=()
for n in "${jobs[@]}"; do commands+=("$batch compile CAROUSEL.WNM -o J$n.VDO --replace --jobs $n"); done
hyperfine -N --warmup 1 --runs "$runs" --export-csv times.csv "${commands[@]}" >/dev/null

for n in "${jobs[@]}"; do
  cmp -s J1.VDO "J$n.VDO" || { echo "parallel-frames: --jobs $n made another video" >&2; exit 1; }
done
echo "processors: $cores; CAROUSEL, 100 frames; median of $runs runs"
# times.csv: command,mean,stddev,median,user,system,min,max
awk -F, -v list="${jobs[*]}" 'NR > 1 { median[NR - 1] = $4 }
  END {
    n = split(list, jobs, " ")
    for (k = 1; k <= n; ++k) {
      printf "--jobs %-3d %7.2f s   %5.2f x   (aim %5.2f x)\n", jobs[k], median[k], median[1] / median[k], 0.7 * jobs[k]
    }
  }' times.csv
