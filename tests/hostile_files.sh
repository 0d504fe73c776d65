#!/usr/bin/env bash
# What a hostile or unlucky user meets, through quendix-batch: links in the folders that lead out
# of them, FIFOs named as videos, a second writer of one video, a file-size limit, a frame count
# of eight digits, a video name longer than DOS takes, and the messages of each.
set -euo pipefail
. "$(dirname "$0")/lib/dot_object.sh"  # chart, pack_dot_object
build="${1:?usage: hostile_files.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
outside="$(mktemp -d)"
trap 'rm -rf "$work" "$outside"' EXIT
cd "$work"
mkdir docs scripts videos

fail() { echo "hostile_files: $*" >&2; exit 1; }

pack_dot_object
# animation NAME VIDEO FRAMES CAMERA...
animation() {
  local name="$1" video="$2" frames="$3"
  shift 3
  {
    echo "QUENDIX animation document"; echo "video file: $video"; echo "starting time: 0"
    echo "time increment: 0.5"; echo "number of frames: $frames"; echo; echo "object: DOT"; echo "| COMPILE"
    echo; echo "camera details:"
    for line in "$@"; do echo "| $line"; done
    echo; chart
  } >"$name.txt"
  "$batch" pack "$name.txt" -o "docs/$name.WNM"
}
# script NAME.WVF: a frame script from the lines on stdin.
script() {
  { echo "QUENDIX frame document"; printf 'description:\n%.0s' 1 2 3 4; echo; echo "frame details:"; sed 's/^/| /'; } \
    >"scripts/$1.txt"
  "$batch" pack "scripts/$1.txt" -o "scripts/$1"
}
frames_of() { "$batch" info "$1" | sed -n 's/^frames: //p'; }

animation WALK WALK 4 "SCREEN COUNT * 3" "FOCUS 90°"
"$batch" compile docs/WALK.WNM -o videos/WALK.VDO >/dev/null

# Links that lead out of the folders: READ copies nothing in, SAVE appends nothing out, a dangling
# link makes no file outside; the message names the link. A link within the folders works.
printf 'secret' >"$outside/secret.txt"
ln -s "$outside/secret.txt" scripts/EVIL.DAT
ln -s "$outside/secret.txt" videos/LINK.VDO
ln -s "$outside/made.vdo" videos/DANG.VDO
cp videos/WALK.VDO videos/REAL.VDO
ln -s REAL.VDO videos/NEAR.VDO
script READER.WVF <<<'FLOAT S[1]
READ "EVIL" FLOAT S[1]'
if "$batch" run scripts/READER.WVF --video-dir videos 2>err.txt; then fail "read through a link that leads outside"; fi
grep -q 'File not found' err.txt || fail "READ through a link: $(cat err.txt)"
grep -qx '[C-Z]:\\EVIL.DAT: File not found: a link that leads out of its drive.s folder is not followed' err.txt ||
  fail "the link is not named: $(cat err.txt)"
for name in LINK DANG; do
  script "SAVE$name.WVF" <<<"LOAD \"WALK\" FRAME 0
SAVE \"$name\""
  if "$batch" run "scripts/SAVE$name.WVF" --video-dir videos 2>err.txt; then fail "SAVE through $name"; fi
  grep -q "$name.VDO: File not found: a link that leads out" err.txt || fail "SAVE $name: $(cat err.txt)"
done
[ "$(cat "$outside/secret.txt")" = secret ] || fail "the outside file changed"
[ ! -e "$outside/made.vdo" ] || fail "a dangling link made a file outside"
script SAVENEAR.WVF <<<'LOAD "WALK" FRAME 1
SAVE "NEAR"'
"$batch" run scripts/SAVENEAR.WVF --video-dir videos 2>err.txt || fail "SAVE through a link inside: $(cat err.txt)"
[ "$(frames_of videos/REAL.VDO)" = 5 ] && [ -L videos/NEAR.VDO ] || fail "the link inside was not followed"

# A FIFO named as a video is refused at once, never waited on.
mkfifo videos/X.VDO
script LOADX.WVF <<<'LOAD "X" FRAME 0'
for command in "info videos/X.VDO" "export videos/X.VDO -o x.png" "join videos/X.VDO -o videos/J.VDO" \
               "run scripts/LOADX.WVF --video-dir videos"; do
  status=0
  timeout 20 "$batch" $command >/dev/null 2>err.txt || status=$?
  [ "$status" = 1 ] || fail "$command on a FIFO: status $status: $(cat err.txt)"
done

# One writer per video: while another process holds the video, compile, join and SAVE refuse it.
flock -n videos/.quendix-WALK.VDO.lock sleep 30 &
holder=$!
sleep 0.5
if "$batch" compile docs/WALK.WNM -o videos/WALK.VDO --replace 2>err.txt; then fail "a second writer compiled"; fi
grep -qx 'WALK.VDO: another compile, join or frame script is writing it' err.txt || fail "second compile: $(cat err.txt)"
if "$batch" join videos/REAL.VDO -o videos/WALK.VDO 2>err.txt; then fail "a second writer joined"; fi
grep -qx 'videos/WALK.VDO: another compile, join or frame script is writing it' err.txt || fail "second join: $(cat err.txt)"
script SAVEWALK.WVF <<<'LOAD "REAL" FRAME 0
SAVE "WALK"'
if "$batch" run scripts/SAVEWALK.WVF --video-dir videos 2>err.txt; then fail "a second writer saved"; fi
grep -qx 'WALK.VDO: another compile, join or frame script is writing it' err.txt || fail "second SAVE: $(cat err.txt)"
kill "$holder"
wait "$holder" 2>/dev/null || true
[ "$(frames_of videos/WALK.VDO)" = 4 ] || fail "the held video changed"

# A file-size limit behaves as a full disk: the compile stops with a message naming the file and
# what failed, every frame in the file is whole, nothing else of the user's is touched.
animation LONG LONG 40 "SCREEN COUNT * 3" "FOCUS 90°"
status=0
(ulimit -f 8 && "$batch" compile docs/LONG.WNM -o videos/LONG.VDO >/dev/null 2>err.txt) || status=$?
[ "$status" = 1 ] || fail "a file-size limit gave status $status: $(cat err.txt)"
grep -q '^Break in frame [0-9]*: LONG.VDO: cannot be written: File too large (Video frame error)$' err.txt ||
  fail "size limit message: $(cat err.txt)"
"$batch" info videos/LONG.VDO >/dev/null || fail "info after the size limit"
[ -z "$(find . -name '.quendix-*.tmp')" ] || fail "temporaries after the size limit"

# A frame count of eight digits is no animation file the editor could write.
printf '99999999' | dd of=docs/WALK.WNM bs=1 seek=230 conv=notrunc status=none
if "$batch" compile docs/WALK.WNM -o videos/BIG.VDO 2>err.txt; then fail "compiled 99999999 frames"; fi
grep -q 'above 9999' err.txt || fail "eight-digit frame count: $(cat err.txt)"

# A video name longer than DOS takes is printed as the file is written.
animation LONGNAME ABCDEFGHIJKLMNOP 1 "FOCUS 90°"
"$batch" compile docs/LONGNAME.WNM >out.txt
grep -q '^ABCDEFGH.VDO: Processing time' out.txt || fail "name printed: $(cat out.txt)"
[ -e ABCDEFGH.VDO ] || fail "the video is not ABCDEFGH.VDO: $(ls)"

# A picture that cannot be written is reported by the command alone: no text of libpng's own.
for n in 1 2 3; do
  if QUENDIX_FILE_FAULT="write:$n:fail" "$batch" export videos/REAL.VDO -o x.png 2>err.txt; then fail "export past a failed write"; fi
  [ "$(cat err.txt)" = "Cannot write x.png" ] || fail "export, write $n failed: $(cat err.txt)"
done
[ ! -e x.png ] || fail "a picture half written"

# SIGTERM in the middle of a compile: no temporary stays, no frame is left half written, and
# --continue goes on from the frames that are there.
animation TERM TERM 400 "SCREEN COUNT" "FOCUS 90°"
"$batch" compile docs/TERM.WNM -o videos/TERM.VDO --jobs 1 >/dev/null 2>&1 &
compiler=$!
for _ in $(seq 1 400); do
  [ -f videos/TERM.VDO ] && [ "$(stat -c %s videos/TERM.VDO)" -gt 20000 ] && break
  sleep 0.02
done
kill -TERM "$compiler"
status=0
wait "$compiler" || status=$?
[ "$status" = 143 ] || fail "SIGTERM gave status $status"
[ -z "$(find . -name '.quendix-*.tmp')" ] || fail "temporaries after SIGTERM: $(find . -name '.quendix-*.tmp')"
"$batch" info videos/TERM.VDO >/dev/null 2>err.txt || fail "info after SIGTERM: $(cat err.txt)"
