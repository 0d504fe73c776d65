#!/usr/bin/env bash
# The crash tests: the file layer's fault switch (QUENDIX_FILE_FAULT) makes the Nth write, rename
# or sync fail as a full disk does, or ends the process there as a kill does, for every N of small
# cases of compile (one job and several), compile --frames, join and run with SAVE and WRITE.
# After each: the files from before are intact or the new one is complete, no temporary stays
# once the folder is written again, info reads the video (or names the frame the kill cut off),
# and --continue ends with the very video an uninterrupted compile makes.
set -euo pipefail
. "$(dirname "$0")/lib/dot_object.sh"  # chart, pack_dot_object
build="${1:?usage: crash_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir docs scripts

fail() { echo "crash_batch: $*" >&2; exit 1; }

pack_dot_object

# animation NAME FRAMES CAMERA...: the camera lines given, one an argument.
animation() {
  local name="$1" frames="$2"
  shift 2
  {
    echo "QUENDIX animation document"
    echo "video file: $name"
    echo "starting time: 0"
    echo "time increment: 0.5"
    echo "number of frames: $frames"
    echo
    echo "object: DOT"
    echo "| COMPILE"
    echo
    echo "camera details:"
    for line in "$@"; do echo "| $line"; done
    echo
    chart
  } >"$name.txt"
  "$batch" pack "$name.txt" -o "docs/$name.WNM"
}
# WALK carries a global from frame to frame, so it compiles in order; FREE carries nothing.
animation WALK 3 "SET FRAMES = 0" "FRAMES = FRAMES + 1" "SCREEN FRAMES" "FOCUS 90°"
animation FREE 4 "SCREEN COUNT * 3" "FOCUS 90°"

temporaries() { find . -name '.quendix-*.tmp' | wc -l; }

# The video must be readable, or name the one frame a kill cut off.
check_info() {
  local video="$1" what="$2"
  [ -e "$video" ] || return 0
  if ! "$batch" info "$video" >/dev/null 2>info.err; then
    grep -q 'was cut off in writing' info.err || fail "$what: info: $(cat info.err)"
  fi
}

# faulted WHAT COMMAND...: the command under the fault in $fault; true when the fault came.
faulted() {
  local status=0
  QUENDIX_FILE_FAULT="$fault" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" != 0 ]
}

steps="write rename sync"
actions="fail end"

# compile_case NAME JOBS: every fault of a whole compile, then --continue to the end.
compile_case() {
  local name="$1" jobs="$2"
  rm -f "$name.VDO" QUENDIX.VAR
  "$batch" compile "docs/$name.WNM" --jobs "$jobs" >/dev/null
  cp "$name.VDO" "REF-$name.VDO"
  cp QUENDIX.VAR "REF-$name.var"
  for step in $steps; do
    for action in $actions; do
      for n in $(seq 1 200); do
        rm -f "$name.VDO" QUENDIX.VAR
        fault="$step:$n:$action"; [ -z "${CRASH_TRACE:-}" ] || echo "$name $jobs $fault" >&2
        if ! faulted "$batch" compile "docs/$name.WNM" --jobs "$jobs"; then
          cmp -s "$name.VDO" "REF-$name.VDO" || fail "$name $fault: no fault came, yet another video"
          break
        fi
        check_info "$name.VDO" "$name $fault"
        if [ -e "$name.VDO" ]; then
          "$batch" compile "docs/$name.WNM" --jobs "$jobs" --continue >/dev/null 2>err.txt ||
            fail "$name $fault: --continue: $(cat err.txt)"
        else
          "$batch" compile "docs/$name.WNM" --jobs "$jobs" >/dev/null 2>err.txt ||
            fail "$name $fault: compile anew: $(cat err.txt)"
        fi
        cmp -s "$name.VDO" "REF-$name.VDO" || fail "$name $fault: continued video differs: $(cmp "$name.VDO" "REF-$name.VDO")"
        cmp -s QUENDIX.VAR "REF-$name.var" || fail "$name $fault: the variables after the last frame differ"
        "$batch" info "$name.VDO" >/dev/null || fail "$name $fault: info after --continue"
        [ "$(temporaries)" = 0 ] || fail "$name $fault: temporaries left: $(find . -name '.quendix-*.tmp')"
      done
    done
  done
}

compile_case WALK 1
compile_case FREE 1
compile_case FREE 3

# A frame range, and its continuation, the same as the range compiled at once.
"$batch" compile docs/FREE.WNM --frames 0:2 -o R1.VDO >/dev/null
"$batch" compile docs/FREE.WNM --frames 2:2 -o R2.VDO >/dev/null
cp R2.VDO REF-R2.VDO
for step in $steps; do
  for action in $actions; do
    for n in $(seq 1 100); do
      rm -f R2.VDO
      fault="$step:$n:$action"
      faulted "$batch" compile docs/FREE.WNM --frames 2:2 -o R2.VDO || break
      check_info R2.VDO "range $fault"
      answer=--continue
      [ -e R2.VDO ] || answer=--replace
      "$batch" compile docs/FREE.WNM --frames 2:2 -o R2.VDO "$answer" >/dev/null 2>err.txt ||
        fail "range $fault: $answer: $(cat err.txt)"
      cmp -s R2.VDO REF-R2.VDO || fail "range $fault: continued range differs"
    done
  done
done

# join: the joined video from before stays whole, or the new one is complete.
"$batch" join R1.VDO R2.VDO -o JOINED.VDO >/dev/null
cp JOINED.VDO REF-JOINED.VDO
cp R1.VDO OLD.VDO
for step in $steps; do
  for action in $actions; do
    for n in $(seq 1 100); do
      cp OLD.VDO JOINED.VDO
      fault="$step:$n:$action"
      faulted "$batch" join R1.VDO R2.VDO -o JOINED.VDO || break
      cmp -s JOINED.VDO OLD.VDO || cmp -s JOINED.VDO REF-JOINED.VDO || fail "join $fault: a joined video half made"
    done
  done
done
cmp -s R2.VDO REF-R2.VDO || fail "join changed one of its inputs"

# run: a frame script that saves two frames and writes a data file; the data file from before
# stays whole or the new one is complete, the video reads (or names the frame cut off).
{ echo "QUENDIX frame document"; printf 'description:\n%.0s' 1 2 3 4; echo; echo "frame details:"; sed 's/^/| /'; } \
  >scripts/SAVER.txt <<'SCRIPT'
FLOAT R[1]
FOR N = 0 TO 1
  LOAD "SOURCE" FRAME N
  SAVE "SAVED"
  R[0] = N + 1
WRITE "COUNT" FLOAT R
SCRIPT
"$batch" pack scripts/SAVER.txt -o scripts/SAVER.WVF
cp REF-FREE.VDO SOURCE.VDO
printf 'old' >scripts/COUNT.DAT
"$batch" run scripts/SAVER.WVF --video-dir . >/dev/null
cp SAVED.VDO REF-SAVED.VDO
new_count="$(cat scripts/COUNT.DAT)"
for step in $steps; do
  for action in $actions; do
    for n in $(seq 1 100); do
      rm -f SAVED.VDO
      printf 'old' >scripts/COUNT.DAT
      fault="$step:$n:$action"
      faulted "$batch" run scripts/SAVER.WVF --video-dir . || break
      count="$(cat scripts/COUNT.DAT)"
      [ "$count" = old ] || [ "$count" = "$new_count" ] || fail "run $fault: data file half written: $count"
      check_info SAVED.VDO "run $fault"
      # The next run cuts a frame cut off in writing and appends whole frames after it.
      "$batch" run scripts/SAVER.WVF --video-dir . >/dev/null 2>err.txt || fail "run $fault: run again: $(cat err.txt)"
      "$batch" info SAVED.VDO >/dev/null || fail "run $fault: info after running again"
      [ "$(temporaries)" = 0 ] || fail "run $fault: temporaries left"
    done
  done
done
