#!/usr/bin/env bash
# The window's SDL2 library, loaded only when a window opens: the programs do not link it; where
# it cannot be loaded (a libSDL2 without SDL's functions first in the loader's path, as a broken or
# foreign install would put it), the window asked for by name says why and the program ends with
# status 1, and watch goes on writing its pictures; on a real display (Xvfb) the window opens.
set -euo pipefail
build="$(cd "${1:?usage: window_library.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
environment="$build/src/app/quendix"
foreign="$build/tests/foreign_sdl2"
work="$(mktemp -d)"
watcher=""
server=""
trap 'status=$?; [[ -n "$watcher" ]] && kill "$watcher" 2>/dev/null; [[ -n "$server" ]] && kill "$server" 2>/dev/null
      rm -rf "$work"; exit $status' EXIT
fail() { echo "window_library: $*" >&2; exit 1; }
[ -d "$foreign" ] || { echo "this build has no window"; exit 77; }
cp "$build/home/WORK/GLOSSY.WBJ" "$build"/home/QUENDIX.* "$work/"  # the environment starts with its files
cd "$work"

for program in "$environment" "$batch"; do
  linked=$(ldd "$program")
  grep -Eq 'libSDL2|libavcodec|libavformat|libavutil' <<<"$linked" && fail "$program links: $linked"
done

# wait_for_file FILE: waits (up to two minutes, however busy the machine) for FILE to be written.
wait_for_file() {
  for _ in $(seq 1 1200); do
    [ -s "$1" ] && return 0
    [[ -n "$watcher" ]] && ! kill -0 "$watcher" 2>/dev/null && fail "watch ended before $1: $(cat err.txt)"
    sleep 0.1
  done
  fail "no $1"
}

status=0
DISPLAY=:0 QUENDIX_FRONTEND=sdl LD_LIBRARY_PATH="$foreign" "$environment" </dev/null >out.txt 2>err.txt || status=$?
[ $status = 1 ] || fail "status $status without the library: $(cat err.txt)"
grep -q '^quendix: The window cannot open: the SDL2 library cannot be loaded (.*libSDL2.*): install libsdl2[0-9.-]* (tools/install-dependencies does)\.$' err.txt ||
  fail "no reason given: $(cat err.txt)"

# Not asked for by name: the terminal is tried instead (and here, with no terminal, fails too).
status=0
DISPLAY=:0 QUENDIX_FRONTEND= LD_LIBRARY_PATH="$foreign" "$environment" </dev/null >out.txt 2>err.txt || status=$?
grep -q '^The window cannot open: the SDL2 library cannot be loaded (.*)\.$' err.txt &&
  grep -q '^Using the terminal instead\.$' err.txt || fail "no fallback to the terminal: $(cat err.txt)"

DISPLAY=:0 QUENDIX_FRONTEND=sdl LD_LIBRARY_PATH="$foreign" ASAN_OPTIONS=detect_leaks=0 \
  "$batch" watch GLOSSY.WBJ -o glossy.png 2>err.txt &
watcher=$!
wait_for_file glossy.png
kill -INT "$watcher"
wait "$watcher" || true
watcher=""
grep -q '^watch: The window cannot open: the SDL2 library cannot be loaded (.*); the pictures go to glossy.png$' err.txt ||
  fail "watch gave no reason: $(cat err.txt)"

# A real display, when Xvfb and the console font are there: the window opens with the library.
if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "window_library: no Xvfb, the window itself not tried"
  exit 0
fi
exec 3<> >(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
read -r -t 60 number <&3 || fail "Xvfb gave no display"
export DISPLAY=":$number"
rm -f glossy.png
# (The display's own libraries that SDL loads and unloads keep a few allocations to the end.)
QUENDIX_FRONTEND=sdl ASAN_OPTIONS=detect_leaks=0 "$batch" watch GLOSSY.WBJ -o glossy.png 2>err.txt &
watcher=$!
wait_for_file glossy.png
if grep -q 'console font' err.txt; then
  echo "window_library: no console font, the window itself not tried"
  exit 0
fi
for _ in $(seq 1 600); do
  xwininfo -root -tree | grep -q 'GLOSSY.WBJ' && break
  sleep 0.1
done
xwininfo -root -tree | grep -q 'GLOSSY.WBJ' || fail "no window: $(xwininfo -root -tree) $(cat err.txt)"
kill -INT "$watcher"
status=0
wait "$watcher" || status=$?
watcher=""
[ $status = 0 ] || [ $status = 130 ] || fail "watch with the window ended with $status: $(cat err.txt)"

QUENDIX_FRONTEND=sdl ASAN_OPTIONS=detect_leaks=0 "$environment" </dev/null >out.txt 2>err.txt &
watcher=$!
for _ in $(seq 1 600); do
  xwininfo -root -tree | grep -q '"QUENDIX 3D"' && break
  kill -0 "$watcher" 2>/dev/null || fail "quendix ended: $(cat err.txt)"
  sleep 0.1
done
xwininfo -root -tree | grep -q '"QUENDIX 3D"' || fail "quendix opened no window: $(cat err.txt)"
echo "window_library: all passed"
