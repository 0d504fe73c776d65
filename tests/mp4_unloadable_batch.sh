#!/usr/bin/env bash
# MP4 export where the ffmpeg libraries cannot be loaded: a libavutil without libavutil's functions
# comes first in the loader's path, as a broken or foreign install would put it. The export fails
# with the message naming the packages to install and leaves the old file as it was, and everything
# else of quendix-batch still works, since nothing else loads those libraries.
set -euo pipefail
build="${1:?usage: mp4_unloadable_batch.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
foreign="$build/tests/foreign_ffmpeg"
video="$build/home/VIDEO/SUNTITLE.VDO"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "mp4_unloadable_batch: $*" >&2; exit 1; }
[ -d "$foreign" ] || fail "$foreign is missing: this build has no MP4 output"
[ -s "$video" ] || fail "no title video at $video"

echo old >"$work/clip.mp4"
status=0
LD_LIBRARY_PATH="$foreign" "$batch" export "$video" -o "$work/clip.mp4" 2>"$work/err.txt" || status=$?
[ $status != 0 ] || fail "the export succeeded without the libraries"
grep -q 'MP4 output needs the ffmpeg libraries, and they cannot be loaded (' "$work/err.txt" ||
  fail "no message on the libraries: $(cat "$work/err.txt")"
grep -q 'install libavformat[0-9-]*, libavcodec[0-9-]* and libavutil[0-9-]* (tools/install-dependencies does)' \
  "$work/err.txt" || fail "the message names no packages: $(cat "$work/err.txt")"
[ "$(cat "$work/clip.mp4")" = old ] || fail "the failed export replaced the old file"
[ "$(ls -A "$work")" = "$(printf 'clip.mp4\nerr.txt')" ] || fail "files left: $(ls -A "$work")"

LD_LIBRARY_PATH="$foreign" "$batch" export "$video" -o "$work/clip.webm" --crf 40 ||
  fail "WebM export failed beside the foreign libavutil"
[ -s "$work/clip.webm" ] || fail "no WebM written"
