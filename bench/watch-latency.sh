#!/usr/bin/env bash
# Save-to-picture latency of quendix-batch watch against a plain render of the same document, in
# one run: for each sample object (its text form), the wall time from an editor's save (a new file
# renamed over the document) to the new picture renamed into place by watch, and the wall time of
# `quendix-batch render` of the same text; medians of RUNS each, and their ratio (the aim: at most
# 1.2). watch waits 100 ms after a save for more of a burst, which is in its figure. Installs
# inotify-tools (inotifywait tells when the picture arrives) when it is missing.
# Usage: bench/watch-latency.sh [BUILD_DIR] [RUNS]   (default build/release, 9 runs)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build/release}" && pwd)"
runs="${2:-9}"

. "$repo/bench/need_command.sh"
need_command inotifywait inotify-tools
cmake --build "$build" --target quendix-batch quendix_home >/dev/null
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
watcher=""
trap '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
mkdir out

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf "%-10s %12s %14s %7s\n" sample "render ms" "watch save ms" ratio
# The samples, and DENSE: GLOSSY nearer and sampled far more densely, a render of about a second.
"$batch" unpack "$build/home/WORK/GLOSSY.WBJ" |
  sed 's/^| MODE 0$/| MODE 0\n| QUALITY 9.5/; s/^| POSITION 0, 0, 5$/| POSITION 0, 0, 2/' > DENSE.WBJ.txt
for name in GLOSSY TORUS SCENE EMBOSS GLYPHS WIREMESH DENSE; do
  [ -e "$name.WBJ.txt" ] || "$batch" unpack "$build/home/WORK/$name.WBJ" > "$name.WBJ.txt"
  # render, the whole program, as a user would run it after a save.
  : > render.txt
  for _ in $(seq "$runs"); do
    start=$(now_ms); "$batch" render "$name.WBJ.txt" -o render.png 2>/dev/null; echo $(( $(now_ms) - start )) >> render.txt
  done
  # watch: a save, then the picture.
  "$batch" watch "$name.WBJ.txt" -o out/watch.png --headless 2> watch.log &
  watcher=$!
  until grep -q ": picture 1," watch.log; do sleep 0.05; done
  : > watch.txt
  for run in $(seq "$runs"); do
    { cat "$name.WBJ.txt"; echo "# save $run"; } > ".$name.swp"
    inotifywait -q -q -e moved_to out &
    waiting=$!
    sleep 0.2  # inotifywait watches before the save is made
    start=$(now_ms); mv ".$name.swp" "$name.WBJ.txt"; wait "$waiting"; echo $(( $(now_ms) - start )) >> watch.txt
    until grep -q ": picture $((run + 1))," watch.log; do sleep 0.01; done
  done
  kill -INT "$watcher"; wait "$watcher" || true; watcher=""
  cmp -s render.png out/watch.png || { echo "watch-latency: $name: watch's picture is not render's" >&2; exit 1; }
  r=$(median < render.txt); w=$(median < watch.txt)
  printf "%-10s %12d %14d %7.2f\n" "$name" "$r" "$w" "$(echo "$w / $r" | bc -l)"
done
echo "median of $runs runs each; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
