#!/usr/bin/env bash
# The web edition's render time against the native build on one thread, GLOSSY and SCENE:
# quendix-batch render --threads 1 timed by hyperfine (the whole command: start, checks, render,
# PNG), the page's own report of each render in Debian's chromium (median of the runs).
# Usage: bench/vs-native-web.sh [RUNS]   (after tools/web and `npm ci` in tests/web)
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
declare -A page
while read -r name ms; do page[$name]=$ms; done < <(node "$repo/bench/web_render_times.mjs" "$runs" GLOSSY SCENE)
for name in GLOSSY SCENE; do
  (cd "$work" && hyperfine --runs "$runs" --warmup 2 --export-json "$work/$name.json" \
     "$batch render WORK/$name.WBJ -o $work/$name.png --threads 1" >/dev/null)
  native=$(python3 -c "import json,sys; print('%.1f' % (json.load(open(sys.argv[1]))['results'][0]['median']*1000))" "$work/$name.json")
  ratio=$(python3 -c "print('%.2f' % (${page[$name]} / $native))")
  echo "$name: page ${page[$name]} ms, native one thread $native ms, page / native $ratio"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
