#!/usr/bin/env bash
# quendix-batch compile: an animation compiled into a video file and read back with info and
# export, the refusal of an existing video, --continue, an interrupted compile (SIGINT) continued
# to the end, the default NAMELESS video, and the reports of animations that fail.
set -euo pipefail
. "$(dirname "$0")/lib/dot_object.sh"  # chart, pack_dot_object
build="${1:?usage: compile_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir docs

fail() { echo "compile_batch: $*" >&2; exit 1; }

pack_dot_object

# animation NAME VIDEO FRAMES [CAMERA [OBJECT ACTION]]: the background counts the frames of the
# compile in a global variable; the object's action details are ACTION (COMPILE by default).
animation() {
  local name="$1" video="$2" frames="$3" camera="${4:-FOCUS 90°}" object="${5:-DOT}" action="${6:-COMPILE}"
  {
    echo "QUENDIX animation document"
    echo "video file: $video"
    echo "starting time: 0"
    echo "time increment: 0.5"
    echo "number of frames: $frames"
    echo
    echo "object: $object"
    printf '%b\n' "$action" | sed 's/^/| /'
    echo
    echo "camera details:"
    echo "| SET FRAMES = 0"
    echo "| FRAMES = FRAMES + 1"
    echo "| SCREEN FRAMES"
    echo "| $camera"
    echo
    chart
  } >"$name.txt"
  "$batch" pack "$name.txt" -o "docs/$name.WNM"
}

frames_of() { "$batch" info "$1" | sed -n 's/^frames: //p'; }

# A compile: the processing report on stdout, the video and quendix.var in the current folder.
animation WALK WALK 6
"$batch" compile docs/WALK.WNM >out.txt 2>err.txt || fail "compile: $(cat err.txt)"
bytes=$("$batch" info WALK.VDO | sed -n 's/^data bytes: //p')
grep -qx "WALK.VDO: Processing time [0-9]* seconds\? ([0-9]* ms), memory size $bytes bytes" out.txt ||
  fail "processing report: $(cat out.txt) for $bytes bytes"
[ "$(frames_of WALK.VDO)" = 6 ] || fail "frames: $(frames_of WALK.VDO)"
[ "$("$batch" info WALK.VDO | grep -c ': full, ')" = 6 ] || fail "every frame is a full frame"
[ "$(stat -c %s QUENDIX.VAR)" = 1728 ] || fail "quendix.var"
# Off a terminal, one progress line a frame for a log.
[ "$(grep -cx 'frame [1-6] of 6, [0-9]*:[0-5][0-9] elapsed, [0-9]*:[0-5][0-9] left' err.txt)" = 6 ] ||
  fail "stderr of a compile off a terminal: $(cat err.txt)"
[ "$(tail -n 1 err.txt | cut -d, -f1)" = "frame 6 of 6" ] || fail "the last progress line: $(cat err.txt)"
"$batch" compile docs/WALK.WNM -o JSON.VDO --progress json >/dev/null 2>err.txt || fail "compile --progress json"
[ "$(grep -cE '^\{"frame": [1-6], "count": 6, "elapsed": [0-9]+, "left": [0-9]+\}$' err.txt)" = 6 ] ||
  fail "--progress json: $(cat err.txt)"
cmp -s JSON.VDO WALK.VDO || fail "the video of --progress json"
# A name typed with -o is the file's name, its case kept.
mkdir lower
"$batch" compile docs/WALK.WNM -o lower/walk.vdo >/dev/null 2>&1 || fail "compile -o lower/walk.vdo"
[ "$(ls lower)" = "walk.vdo" ] || fail "-o lower/walk.vdo made $(ls lower)"
cmp -s lower/walk.vdo WALK.VDO || fail "the video under its typed name"

# info and export read it: the sixth frame's background is colour 6, its dot colour 205.
"$batch" export WALK.VDO -o walk.gif
file walk.gif | grep -q 'GIF image data' || fail "GIF: $(file walk.gif)"
[ "$(identify walk.gif | wc -l)" = 6 ] || fail "GIF frames"
"$batch" export WALK.VDO -o last.png --frame 5
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)]" info:; }
# Colour 6 is shade 6 of group 0 (24, 0) and 205 shade 13 of group 12 (52, 48), 6-bit scaled.
[ "$(pixel last.png 0 0)" = "97,0" ] || fail "background of frame 5: $(pixel last.png 0 0)"
[ "$(pixel last.png 160 100)" = "210,194" ] || fail "dot of frame 5: $(pixel last.png 160 100)"

# An existing video: refused without an answer, and nothing changes.
before=$(md5sum <WALK.VDO)
if "$batch" compile docs/WALK.WNM 2>err.txt; then fail "an existing video was compiled over"; fi
grep -q 'WALK.VDO holds 6 frames: --replace .*--continue .*--append' err.txt || fail "refusal: $(cat err.txt)"
[ "$(md5sum <WALK.VDO)" = "$before" ] || fail "the refused video changed"
status=0
"$batch" compile docs/WALK.WNM --replace --append 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "two answers: status $status"

# --continue goes on from frame 6 with the globals read back; --append adds a new run.
animation WALK WALK 9
"$batch" compile docs/WALK.WNM --continue >/dev/null
[ "$(frames_of WALK.VDO)" = 9 ] || fail "continued frames: $(frames_of WALK.VDO)"
"$batch" export WALK.VDO -o ninth.png --frame 8
[ "$(pixel ninth.png 0 0)" = "146,0" ] || fail "the globals were not read back: $(pixel ninth.png 0 0)"
"$batch" compile docs/WALK.WNM --append >/dev/null
[ "$(frames_of WALK.VDO)" = 18 ] || fail "appended frames: $(frames_of WALK.VDO)"
"$batch" compile docs/WALK.WNM --replace >/dev/null
[ "$(frames_of WALK.VDO)" = 9 ] || fail "replaced frames: $(frames_of WALK.VDO)"

# -o names the video; continuing another video's globals cannot go on.
if "$batch" compile docs/WALK.WNM -o other/RUN.VDO 2>err.txt; then fail "compiled into a folder that does not exist"; fi
grep -qx -- '-o other/RUN.VDO: no such folder' err.txt || fail "a folder that does not exist: $(cat err.txt)"
mkdir other
animation WALK WALK 3
"$batch" compile docs/WALK.WNM -o other/RUN.VDO >/dev/null
[ "$(frames_of other/RUN.VDO)" = 3 ] || fail "-o frames"
animation WALK WALK 12
if "$batch" compile docs/WALK.WNM --continue 2>err.txt; then fail "continued with another video's globals"; fi
grep -qx 'Break in frame 9: Break in object DOT: Cannot be continued' err.txt || fail "cannot continue: $(cat err.txt)"

# A video whose last frame was cut off in writing: --continue cuts that frame away and goes on;
# damage of another kind is only compiled anew.
animation CUT CUT 2
"$batch" compile docs/CUT.WNM >/dev/null
head -c -5 CUT.VDO >cut.tmp && mv cut.tmp CUT.VDO
if "$batch" compile docs/CUT.WNM 2>err.txt; then fail "compiled over a damaged video unasked"; fi
grep -qx 'CUT.VDO: Video frame error: it ends inside a frame; --continue or --append cuts that frame off, --replace compiles it anew' err.txt ||
  fail "damaged video, no answer: $(cat err.txt)"
"$batch" compile docs/CUT.WNM --continue >/dev/null 2>err.txt || fail "did not go on after a frame cut off: $(cat err.txt)"
grep -q '^CUT.VDO: the frame after frame 1 was cut off in writing; its [0-9]* bytes are removed$' err.txt ||
  fail "no notice of the cut: $(cat err.txt)"
[ "$(frames_of CUT.VDO)" = 2 ] || fail "continued after the cut: $(frames_of CUT.VDO)"
printf 'xxxxxxxxxxxxxxxxxxxx' >>CUT.VDO
if "$batch" compile docs/CUT.WNM --continue 2>err.txt; then fail "continued a damaged video"; fi
grep -qx 'CUT.VDO: Video frame error: it ends inside a frame; --replace compiles it anew' err.txt ||
  fail "damaged video: $(cat err.txt)"
"$batch" compile docs/CUT.WNM --replace >/dev/null
[ "$(frames_of CUT.VDO)" = 2 ] || fail "the damaged video compiled anew"

# A file too short for a header, or of another version, is only compiled anew when --replace asks.
for bytes in "" "QUENDIX VIDEO 1"; do
  printf '%s' "$bytes" >CUT.VDO
  if "$batch" compile docs/CUT.WNM 2>err.txt; then fail "compiled into a file of another version"; fi
  grep -qx 'CUT.VDO: Video file error: it is no video file of this version; --replace compiles it anew' err.txt ||
    fail "another version: $(cat err.txt)"
  [ "$(wc -c <CUT.VDO)" = "${#bytes}" ] || fail "the refused file was changed"
  "$batch" compile docs/CUT.WNM --replace >/dev/null || fail "--replace of a file of another version"
  [ "$(frames_of CUT.VDO)" = 2 ] || fail "the file of another version compiled anew"
done

# Without a video name the video is NAMELESS.VDO.
animation EMPTY "" 1
"$batch" compile docs/EMPTY.WNM >/dev/null
[ "$(frames_of NAMELESS.VDO)" = 1 ] || fail "NAMELESS.VDO"

# Failures: the document check's message, or the break report and the error, status 1.
animation LOST LOST 2 "FOCUS 90°" GONE
if "$batch" compile docs/LOST.WNM 2>err.txt; then fail "a missing object compiled"; fi
grep -qx 'GONE file not found' err.txt || fail "missing object: $(cat err.txt)"
animation BREAK BREAK 4 "FOCUS 1 / (1 - COUNT)"
if "$batch" compile docs/BREAK.WNM 2>err.txt; then fail "a failing frame compiled"; fi
grep -qx 'Break in frame 2: Break in object DOT: Error in camera details: Mathematical error: Divide by zero: Line 4' \
  err.txt || fail "break: $(cat err.txt)"
[ "$(frames_of BREAK.VDO)" = 1 ] || fail "the broken frame was appended"

# quendix.var that cannot be written: the frames are kept, and the compile says it cannot go on.
mkdir -p held && cd held && mkdir QUENDIX.VAR
"$batch" compile ../docs/WALK.WNM -o HELD.VDO >/dev/null 2>err.txt || fail "a compile without quendix.var"
grep -qx 'quendix.var: is a folder, not a file: this compile cannot be continued' err.txt ||
  fail "no word about quendix.var: $(cat err.txt)"
[ "$(frames_of HELD.VDO)" = 12 ] || fail "frames without quendix.var"
cd ..

# Ctrl-C: the compile ends after the frame being compiled, and --continue makes the same video as
# an uninterrupted compile (the script draws no random numbers). So that the interrupt comes between
# frames in any build, the loop of the action details grows until a frame takes 30 ms
# (measured as the difference between a compile of five frames and one of one frame).
compile_ms() {
  local start
  start=$(date +%s%N)
  "$batch" compile "$1" -o PROBE.VDO --replace >/dev/null
  echo $((($(date +%s%N) - start) / 1000000))
}
loops=10000
while :; do
  animation SLOW SLOW 1 "FOCUS 90°" DOT "FOR I = 1 TO $loops\n  J = I\nCOMPILE"
  one=$(compile_ms docs/SLOW.WNM)
  animation SLOW SLOW 5 "FOCUS 90°" DOT "FOR I = 1 TO $loops\n  J = I\nCOMPILE"
  five=$(compile_ms docs/SLOW.WNM)
  if [ $((five - one)) -ge 120 ] || [ "$loops" -ge 10000000 ]; then break; fi
  loops=$((loops * 2))
done
animation SLOW SLOW 24 "FOCUS 90°" DOT "FOR I = 1 TO $loops\n  J = I\nCOMPILE"
"$batch" compile docs/SLOW.WNM >/dev/null 2>err.txt &
pid=$!
for _ in $(seq 1 600); do
  [ -f SLOW.VDO ] && [ "$(frames_of SLOW.VDO 2>/dev/null || echo 0)" -ge 2 ] && break
  sleep 0.05
done
kill -INT "$pid" 2>/dev/null || true  # the compile may have ended already; the checks below say so
status=0
wait "$pid" || status=$?
stopped=$(frames_of SLOW.VDO)
echo "compile_batch: interrupted after $stopped of 24 frames ($loops loops a frame)"
[ "$stopped" -lt 24 ] || fail "the interrupt came too late to test anything"
[ "$status" = 1 ] || fail "interrupted compile: status $status, $(cat err.txt)"
grep -qx "User interrupt: $stopped frames in SLOW.VDO; --continue goes on from there" err.txt ||
  fail "interrupt report: $(cat err.txt)"
"$batch" compile docs/SLOW.WNM --continue >/dev/null
[ "$(frames_of SLOW.VDO)" = 24 ] || fail "continued after the interrupt: $(frames_of SLOW.VDO)"
"$batch" compile docs/SLOW.WNM -o WHOLE.VDO >/dev/null
cmp -s SLOW.VDO WHOLE.VDO || fail "the continued video differs from an uninterrupted one"
echo "compile_batch: ok"
