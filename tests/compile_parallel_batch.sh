#!/usr/bin/env bash
# quendix-batch compile on worker processes and in frame ranges: the video and quendix.var are
# those of a compile one frame after another, for the sample CAROUSEL (100 frames in an optimised
# build, its first 12 under the sanitizers), for SPINTOP, whose frames carry globals and are compiled
# in order, and for a sphere whose sampling begins from where the frame before plotted last;
# ranges compiled side by side by GNU parallel and joined equal a whole compile; join's refusals;
# an interrupted parallel compile continued to the end equals an uninterrupted one.
set -euo pipefail
build="$(cd "${1:?usage: compile_parallel_batch.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "compile_parallel_batch: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is missing (Debian parallel; tools/install-dependencies installs it)"

frames=100
if grep -Eq '^(QUENDIX_SANITIZE:BOOL=ON|CMAKE_BUILD_TYPE:STRING=Debug)$' "$build/CMakeCache.txt"; then frames=12; fi
mkdir docs
cp "$build"/home/WORK/{CAROUSEL.WNM,SCENE.WBJ,SPINTOP.WNM,TOP.WBJ,FLOOR.WBJ,GLOSSY.WBJ} docs/
"$batch" unpack docs/CAROUSEL.WNM | sed "s/^number of frames: .*/number of frames: $frames/" >carousel.txt
"$batch" pack carousel.txt -o docs/CAROUSEL.WNM

# The ball of GLOSSY half outside the view: its first plotted sample measures its step from the
# last pixel plotted before it, in the frame before.
{
  echo "QUENDIX animation document"
  echo "video file: EDGE"
  echo "starting time: 0"
  echo "time increment: 0.1"
  echo "number of frames: 12"
  echo
  echo "object: GLOSSY"
  echo "| COLOR 16 * 10 + 7"
  echo "| MODE 0"
  echo "| POSITION -2.6 + TIME * 0.3, 1.9, 5"
  echo "| COMPILE"
  echo
  echo "camera details:"
  echo "| FOCUS 40°"
  echo
  "$batch" unpack docs/CAROUSEL.WNM | sed -n '/^color chart:/,$p'
} >edge.txt
"$batch" pack edge.txt -o docs/EDGE.WNM

# A slanted plate whose rows begin off the view, not drawn in frame 3, where the second of two
# workers begins: frame 4 measures from where frame 2 plotted last, as frame 3 leaves it.
{
  echo "QUENDIX object document"
  echo
  echo "object part: PLATE"
  echo "| DRAW V = 0 TO 1.5"
  echo "|   DRAW U = 0 TO 4"
  echo "|     X = U"
  echo "|     Y = V"
  echo "|     Z = U * U * 0.3"
  echo
  "$batch" unpack docs/GLOSSY.WBJ | sed -n '/^color chart:/,$p'
} >plate.txt
"$batch" pack plate.txt -o docs/PLATE.WBJ
sed -e 's/^video file: EDGE/video file: GAP/' -e 's/^object: GLOSSY/object: PLATE/' \
  -e 's/^| POSITION .*/| LUSTER 2\n| POSITION -3.2 + TIME * 0.1, 0.5, 6\n| ROTATE Y, 30°\n| IF COUNT < 3 OR COUNT > 3/' \
  -e 's/^| COMPILE/|   COMPILE/' -e 's/^camera details:/light details:\n| LIGHT 100, 100, -100\n\ncamera details:/' \
  edge.txt >gap.txt
"$batch" pack gap.txt -o docs/GAP.WNM

same() { cmp -s "$1" "$2" || fail "$3: $1 and $2 differ"; }

# compile NAME VIDEO [OPTIONS...]: the video, and its quendix.var and stderr as VIDEO.var and VIDEO.err.
compile() {
  local name="$1" video="$2"
  shift 2
  "$batch" compile "docs/$name.WNM" -o "$video" --replace --verbose "$@" >/dev/null 2>"$video.err" ||
    fail "$name $*: $(cat "$video.err")"
  cp QUENDIX.VAR "$video.var"
}
said() { grep -qx "$2" "$1.err" || fail "$1: $(cat "$1.err"), not: $2"; }

# One frame after another against worker processes, byte for byte, with what --verbose says.
for name in CAROUSEL SPINTOP EDGE; do
  compile "$name" "${name:0:4}1.VDO" --jobs 1
  compile "$name" "${name:0:4}N.VDO" --jobs 6
  same "${name:0:4}1.VDO" "${name:0:4}N.VDO" "$name on workers"
  cmp -s -i 16 "${name:0:4}1.VDO.var" "${name:0:4}N.VDO.var" || fail "$name's variables on workers"  # after the tags
done
said CARO1.VDO "CAROUSEL.WNM: one frame after another: --jobs 1"
said CARON.VDO "CAROUSEL.WNM: frames 0 to $((frames - 1)) on 6 worker processes"
said EDGEN.VDO "EDGE.WNM: frames 0 to 11 on 6 worker processes"
said SPINN.VDO "SPINTOP.WNM: one frame after another: camera details line 3 writes the global variable HEIGHT"
compile GAP GAP1.VDO --jobs 1
for jobs in 2 6; do
  compile GAP "GAP$jobs.VDO" --jobs "$jobs"
  same GAP1.VDO "GAP$jobs.VDO" "GAP on $jobs workers"
done

# Ranges side by side, each in a folder of its own with its quendix.var, joined into the whole.
for name in CARO EDGE; do
  doc=$([ "$name" = CARO ] && echo CAROUSEL || echo EDGE)
  total=$([ "$name" = CARO ] && echo "$frames" || echo 12)
  size=$(((total + 3) / 4))
  seq 0 3 | parallel --will-cite --halt now,fail=1 "mkdir -p part{} && cd part{} &&
    '$batch' compile ../docs/$doc.WNM --frames \$(({} * $size)):$size -o P{}.VDO --jobs 2 >/dev/null" ||
    fail "$doc ranges under GNU parallel"
  # Joined under the whole compile's name, so that quendix.var carries the same name too.
  mkdir joined
  "$batch" join part0/P0.VDO part1/P1.VDO part2/P2.VDO part3/P3.VDO -o "joined/${name}1.VDO" >out.txt 2>err.txt ||
    fail "join $doc: $(cat err.txt)"
  grep -qx "${name}1.VDO: $total frames" out.txt || fail "join $doc said: $(cat out.txt)"
  [ ! -s err.txt ] || fail "join $doc: $(cat err.txt)"
  same "${name}1.VDO" "joined/${name}1.VDO" "$doc ranges joined"
  same "${name}1.VDO.var" QUENDIX.VAR "$doc ranges' quendix.var joined"
  rm -rf part? joined
done

# What cannot be joined, and ranges of what cannot be split.
"$batch" compile docs/EDGE.WNM --frames 0:4 -o A.VDO >/dev/null
"$batch" compile docs/EDGE.WNM --frames 6:6 -o C.VDO >/dev/null
"$batch" info C.VDO | grep -qx "range: frames 6 to 11 of an animation, for join" || fail "info of a range: $("$batch" info C.VDO)"
status=0
"$batch" join A.VDO C.VDO -o ALL.VDO 2>err.txt >/dev/null || status=$?
[ "$status" = 1 ] || fail "a gap was joined: status $status"
grep -qx "frames 4 to 5 are missing between A.VDO and C.VDO" err.txt || fail "gap: $(cat err.txt)"
[ ! -e ALL.VDO ] || fail "a refused join wrote its file"
# The variables beside the last range that cannot be written here: the video is joined all the
# same, and the message says what keeps it from being continued.
"$batch" compile docs/EDGE.WNM --frames 4:2 -o B.VDO >/dev/null
mkdir -p last && (cd last && "$batch" compile ../docs/EDGE.WNM --frames 6:6 -o C.VDO >/dev/null)
rm -f QUENDIX.VAR && mkdir QUENDIX.VAR
"$batch" join A.VDO B.VDO last/C.VDO -o ALL.VDO 2>err.txt >/dev/null || fail "a join without quendix.var failed"
grep -qx "quendix.var cannot be written here, so ALL.VDO cannot be continued" err.txt || fail "unwritable quendix.var: $(cat err.txt)"
joined=$("$batch" info ALL.VDO | sed -n 's/^frames: //p')
[ "$joined" = 12 ] || fail "the join without quendix.var holds $joined frames"
rm -rf QUENDIX.VAR last ALL.VDO B.VDO
if "$batch" compile docs/SPINTOP.WNM --frames 0:8 -o S.VDO 2>err.txt; then fail "SPINTOP was compiled in a range"; fi
grep -qx "SPINTOP.WNM cannot be compiled in ranges: camera details line 3 writes the global variable HEIGHT" err.txt ||
  fail "SPINTOP range: $(cat err.txt)"
status=0
"$batch" compile docs/EDGE.WNM --frames 2:4 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "--frames without -o: status $status"
if "$batch" compile docs/EDGE.WNM --frames 12:3 -o Z.VDO 2>err.txt; then fail "a range after the last frame"; fi
grep -qx "EDGE.WNM: --frames begins at frame 12, but the animation has 12 frames" err.txt || fail "late range: $(cat err.txt)"
if "$batch" compile docs/EDGE.WNM -o C.VDO --continue 2>err.txt; then fail "a range file was continued as a whole"; fi
grep -q "C.VDO holds frames 6 to 11 of an animation, compiled as a range: --frames 6:6 --continue" err.txt ||
  fail "whole compile of a range file: $(cat err.txt)"

# Runs compile with the arguments after VIDEO (which -o names) in the background, sends it Ctrl-C
# once VIDEO holds two frames, and sets status and kept (the frames VIDEO then holds).
interrupt_compile() {
  local video="$1" pid
  shift
  rm -f "$video"
  "$batch" compile "$@" -o "$video" --jobs 4 >/dev/null 2>err.txt &
  pid=$!
  for _ in $(seq 1 1200); do
    [ -f "$video" ] && [ "$("$batch" info "$video" 2>/dev/null | sed -n 's/^frames: //p' || echo 0)" -ge 2 ] && break
    sleep 0.05
  done
  kill -INT "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  kept=$("$batch" info "$video" | sed -n 's/^frames: //p')
}

# Ctrl-C stops a parallel compile after complete frames; --continue makes the uninterrupted video.
for name in CAROUSEL EDGE; do
  interrupt_compile STOP.VDO "docs/$name.WNM"
  echo "compile_parallel_batch: $name interrupted after $kept frames (status $status)"
  if [ "$status" = 1 ]; then
    grep -qx "User interrupt: $kept frames in STOP.VDO; --continue goes on from there" err.txt ||
      fail "$name interrupt: $(cat err.txt)"
  else
    # It had just ended: the signal came during the report (0) or after the handler was given back,
    # as the program ended (130); the video is whole either way, as the continue below shows.
    [ "$status" = 0 ] || [ "$status" = 130 ] || fail "$name interrupted: status $status, $(cat err.txt)"
  fi
  "$batch" compile "docs/$name.WNM" -o STOP.VDO --continue --jobs 4 >/dev/null 2>err.txt || fail "continue: $(cat err.txt)"
  same "${name:0:4}1.VDO" STOP.VDO "$name interrupted and continued"
done
# A range stopped the same way counts the frames its file holds, which begin at the range.
range="4:$((frames - 4))"
"$batch" compile docs/CAROUSEL.WNM --frames "$range" -o RANGE.VDO --jobs 4 >/dev/null
interrupt_compile RSTOP.VDO docs/CAROUSEL.WNM --frames "$range"
if [ "$status" = 1 ]; then
  grep -qx "User interrupt: $kept frames in RSTOP.VDO; --continue goes on from there" err.txt ||
    fail "range interrupt after $kept frames: $(cat err.txt)"
fi
"$batch" compile docs/CAROUSEL.WNM --frames "$range" -o RSTOP.VDO --continue --jobs 4 >/dev/null 2>err.txt ||
  fail "range continue: $(cat err.txt)"
same RANGE.VDO RSTOP.VDO "a range interrupted and continued"
# Workers of this test's compiles work in its folder; other tests may run workers of their own.
for pid in $(pgrep -f -- "$batch compile docs/.* --serve-frames" || true); do
  [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$(pwd -P)" ] && fail "worker processes outlived their compile"
done
echo "compile_parallel_batch: ok ($frames frames of CAROUSEL)"
