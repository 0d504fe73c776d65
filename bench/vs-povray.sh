#!/usr/bin/env bash
# The project against POV-Ray (the Debian package povray, installed when it is missing) at
# 320 x 200, all figures medians of one run:
# - the reference lit sphere, and the GLOSSY and SCENE samples beside POV-Ray scenes of the same
#   objects (bench/*.pov): POV-Ray's own trace time on one thread and on every thread against the
#   project's whole render (camera, action and light passes, from the benchmarks) with the light
#   on one thread and on every one; the sphere also as whole processes (hyperfine);
# - the CAROUSEL animation compiled against POV-Ray rendering the same animation with its clock
#   (bench/CAROUSEL.pov, the same 100 frames), on one thread and on every processor: processor
#   time a frame and wall time of the whole run.
#   bench/vs-povray.sh [BUILD_DIR] [RUNS] [ANIMATION_RUNS]   (default build/release, 15 and 5 runs)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build/release}" && pwd)"
runs="${2:-15}"
animation_runs="${3:-5}"
threads="$(nproc)"
batch="$build/src/app/quendix-batch"
bench="$build/bench/quendix_bench"
[ -x "$batch" ] && [ -x "$bench" ] || { echo "vs-povray: build the optimised build first ($build)" >&2; exit 2; }

. "$here/need_command.sh"
need_command povray povray
need_command hyperfine hyperfine

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$batch" pack "$here/REFSPH.WBJ.txt" -o REFSPH.WBJ
cp "$here"/*.pov "$here/COLUMNS.inc" .
cp -r "$build/home/WORK" .
mkdir -p home && export HOME="$work/home"  # POV-Ray's user settings stay out of the way
povray_run=(povray +IREFSPH.pov +Orefsph_pov.png +W320 +H200 +WT1 -D +FN)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# POV-Ray's trace time of a scene, as it reports it, in milliseconds: the median of the runs.
trace_ms() {
  for _ in $(seq "$runs"); do
    povray "+I$1" +Otrace.png +W320 +H200 "+WT$2" -D +FN 2>&1 |
      sed -n 's/.*Trace Time:.*(\([0-9.]*\) seconds).*/\1/p' | awk '{ print $1 * 1000 }'
  done | median
}

# The project's whole renders, without the PNG: the benchmarks' medians.
"$bench" --benchmark_filter='^(WholeRender|WholeSampleRender)/' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >render.csv
render_ms() { awk -F, -v name="\"$1_median\"" '$1 == name { print $3 / ($5 == "\"ns\"" ? 1e6 : $5 == "\"us\"" ? 1e3 : 1) }' render.csv; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
printf 'processors %s, load average %s\n' "$threads" "$(cut -d' ' -f1-3 /proc/loadavg)"
# compare NAME POV_SCENE BENCHMARK_PREFIX
compare() {
  local one_thread all_threads one all
  one_thread=$(trace_ms "$2" 1)
  all_threads=$(trace_ms "$2" "$threads")
  one=$(render_ms "${3}1")
  all=$(render_ms "${3}0")
  printf '%-8s POV-Ray trace, 1 thread             %8.2f ms\n' "$1" "$one_thread"
  printf '%-8s POV-Ray trace, %2d threads           %8.2f ms\n' "$1" "$threads" "$all_threads"
  printf '%-8s whole render, light on 1 thread     %8.2f ms   %s x POV-Ray 1 thread\n' "$1" "$one" "$(ratio "$one" "$one_thread")"
  printf '%-8s whole render, light on every thread %8.2f ms   %s x POV-Ray %d threads\n' "$1" "$all" "$(ratio "$all" "$all_threads")" "$threads"
}
compare REFSPH REFSPH.pov WholeRender/
compare GLOSSY GLOSSY.pov 'WholeSampleRender/sample:0/workers:'
compare SCENE SCENE.pov 'WholeSampleRender/sample:1/workers:'

# The sphere's programs as whole processes.
hyperfine --runs "$runs" --warmup 2 --export-json processes.json --style none \
  "$batch render REFSPH.WBJ -o refsph.png --bare" "${povray_run[*]}" >/dev/null 2>&1
read -r quendix_ms povray_ms < <(python3 -c '
import json, sys
results = json.load(open("processes.json"))["results"]
print(*(r["median"] * 1000 for r in results))')
printf 'REFSPH   povray process                       %8.2f ms\n' "$povray_ms"
printf 'REFSPH   quendix-batch render process         %8.2f ms   %s x povray process\n' "$quendix_ms" "$(ratio "$quendix_ms" "$povray_ms")"

# The animations: wall and processor time (user and system) of each whole run, in milliseconds.
timed() {
  /usr/bin/time -f '%e %U %S' -o times.txt "$@" >/dev/null 2>&1
  awk '{ print $1 * 1000, ($2 + $3) * 1000 }' times.txt
}
# animation NAME COMMAND...: the medians of wall time and processor time a frame.
animation() {
  local name="$1" wall cpu
  shift
  for _ in $(seq "$animation_runs"); do timed "$@"; done >animation.txt
  wall=$(awk '{ print $1 }' animation.txt | median)
  cpu=$(awk '{ print $2 / 100 }' animation.txt | median)
  echo "$wall $cpu"
}
povray_animation=(povray +ICAROUSEL.pov +Ocarousel.png +W320 +H200 -D +FN +KFI0 +KFF99 +KI0 +KF3.96)
read -r pov_one_wall pov_one_cpu < <(animation povray "${povray_animation[@]}" +WT1)
read -r pov_all_wall pov_all_cpu < <(animation povray "${povray_animation[@]}" "+WT$threads")
read -r q_one_wall q_one_cpu < <(animation quendix "$batch" compile WORK/CAROUSEL.WNM -o CAROUSEL.VDO --replace --jobs 1)
read -r q_all_wall q_all_cpu < <(animation quendix "$batch" compile WORK/CAROUSEL.WNM -o CAROUSEL.VDO --replace --jobs "$threads")
printf 'CAROUSEL (100 frames)                     processor time a frame   wall time of the run\n'
printf '  POV-Ray, 1 thread                       %8.2f ms              %8.0f ms\n' "$pov_one_cpu" "$pov_one_wall"
printf '  POV-Ray, %2d threads                     %8.2f ms              %8.0f ms\n' "$threads" "$pov_all_cpu" "$pov_all_wall"
printf '  quendix-batch compile --jobs 1          %8.2f ms (%s x)      %8.0f ms (%s x)\n' "$q_one_cpu" \
  "$(ratio "$q_one_cpu" "$pov_one_cpu")" "$q_one_wall" "$(ratio "$q_one_wall" "$pov_one_wall")"
printf '  quendix-batch compile --jobs %-2d         %8.2f ms (%s x)      %8.0f ms (%s x)\n' "$threads" "$q_all_cpu" \
  "$(ratio "$q_all_cpu" "$pov_all_cpu")" "$q_all_wall" "$(ratio "$q_all_wall" "$pov_all_wall")"
printf 'load average after the run %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
