#!/usr/bin/env bash
# The web edition's render time against the native build on one thread, GLOSSY and SCENE: the
# page's own report of each render in Debian's chromium (from entering graphics mode to the wait
# for a key after the picture; median of the runs) against WholeSampleRender (light on one thread) of quendix_bench
# (the same passes in the optimised native build, light on one thread), and quendix-batch render
# --threads 1 as a whole command (start, checks, render, PNG) timed by hyperfine.
# Usage: bench/vs-native-web.sh [RUNS]   (after tools/web, `npm ci` in tests/web, and
#        cmake --build build/release --target quendix_bench quendix_samples)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source "$repo/bench/need_command.sh"
need_command hyperfine hyperfine
runs="${1:-10}"
batch="$repo/build/web-host/bin/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R "$repo/build/web-host/home/." "$work/"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A page native
while read -r name ms; do page[$name]=$ms; done < <(node "$repo/bench/web_render_times.mjs" "$runs" GLOSSY SCENE)
"$repo/build/release/bin/quendix_bench" --benchmark_filter="WholeSampleRender/sample:[01]/workers:1" --benchmark_format=json >"$work/bench.json"
for index in 0 1; do
  name=$([ $index = 0 ] && echo GLOSSY || echo SCENE)
  native[$name]=$(python3 -c "import json,sys; r=[b for b in json.load(open(sys.argv[1]))['benchmarks'] if b['name'].startswith('WholeSampleRender/sample:$index/workers:1')][0]; print('%.1f' % r['real_time'])" "$work/bench.json")
done
for name in GLOSSY SCENE; do
  (cd "$work" && hyperfine --runs "$runs" --warmup 2 --export-json "$work/$name.json" \
     "$batch render WORK/$name.WBJ -o $work/$name.png --threads 1" >/dev/null)
  command_ms=$(python3 -c "import json,sys; print('%.1f' % (json.load(open(sys.argv[1]))['results'][0]['median']*1000))" "$work/$name.json")
  echo "$name: page ${page[$name]} ms; native one thread ${native[$name]} ms (page / native $(python3 -c "print('%.2f' % (${page[$name]} / ${native[$name]}))")); quendix-batch render --threads 1 as a command $command_ms ms"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
