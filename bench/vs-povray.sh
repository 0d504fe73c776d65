#!/usr/bin/env bash
# The reference lit sphere rendered by quendix-batch and by POV-Ray (the Debian package povray,
# installed when it is missing) at 320 x 200 with one thread: POV-Ray's own trace time against
# the project's whole render (camera, action and light passes, from the benchmark), and each
# program as a whole process (hyperfine). Prints the medians and their ratios.
#   bench/vs-povray.sh [BUILD_DIR] [RUNS]      (default build/release, 15 runs)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build/release}" && pwd)"
runs="${2:-15}"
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
cp "$here/REFSPH.pov" .
mkdir -p home && export HOME="$work/home"  # POV-Ray's user settings stay out of the way
povray_run=(povray +IREFSPH.pov +Orefsph_pov.png +W320 +H200 +WT1 -D +FN)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# POV-Ray's trace time, as it reports it, in milliseconds.
for _ in $(seq "$runs"); do
  "${povray_run[@]}" 2>&1 | sed -n 's/.*Trace Time:.*(\([0-9.]*\) seconds).*/\1/p' | awk '{ print $1 * 1000 }'
done >trace_ms.txt
trace_ms=$(median <trace_ms.txt)

# The project's whole render, without the PNG: the benchmark's median, one thread and every thread.
"$bench" --benchmark_filter='^WholeRender/' --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >render.csv
render_ms() { awk -F, -v name="\"WholeRender/$1_median\"" '$1 == name { print $3 / ($5 == "\"ns\"" ? 1e6 : $5 == "\"us\"" ? 1e3 : 1) }' render.csv; }
one_ms=$(render_ms 1)
all_ms=$(render_ms 0)

# Both programs as whole processes.
hyperfine --runs "$runs" --warmup 2 --export-json processes.json --style none \
  "$batch render REFSPH.WBJ -o refsph.png --bare" "${povray_run[*]}" >/dev/null 2>&1
read -r quendix_ms povray_ms < <(python3 -c '
import json, sys
results = json.load(open("processes.json"))["results"]
print(*(r["median"] * 1000 for r in results))')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
printf 'processors                             %s\n' "$(nproc)"
printf 'POV-Ray trace time (1 thread)          %8.2f ms\n' "$trace_ms"
printf 'whole render, light on 1 thread        %8.2f ms   %s x POV-Ray trace\n' "$one_ms" "$(ratio "$one_ms" "$trace_ms")"
printf 'whole render, light on every thread    %8.2f ms   %s x POV-Ray trace\n' "$all_ms" "$(ratio "$all_ms" "$trace_ms")"
printf 'povray process                         %8.2f ms\n' "$povray_ms"
printf 'quendix-batch render process           %8.2f ms   %s x povray process\n' "$quendix_ms" "$(ratio "$quendix_ms" "$povray_ms")"
