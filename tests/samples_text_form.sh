#!/usr/bin/env bash
# Every shipped sample unpacked to its text form gives, through check, render, compile and run,
# byte for byte what its editor file gives: the text is read as pack would read it, an
# animation's objects are found as OBJ.WBJ.txt, and nothing is written beside the text.
set -euo pipefail
build="$(cd "${1:?usage: samples_text_form.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
home="$build/home"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "samples_text_form: $*" >&2; exit 1; }

# bin/ holds the editor files, text/ only their text forms. The animations are cut to a few
# frames, in both folders alike, to keep the compiles short.
mkdir bin text videos-bin videos-text
for sample in "$home"/WORK/*.W??; do
  name="$(basename "$sample")"
  "$batch" unpack "$sample" > "text/$name.txt" || fail "unpack $name"
  case "$name" in
    *.WNM) sed -i 's/^number of frames: .*/number of frames: 6/' "text/$name.txt" ;;
  esac
  "$batch" pack "text/$name.txt" -o "bin/$name" || fail "pack $name"
  [ "$name" = "${name%.WNM}" ] || continue
  "$batch" unpack "bin/$name" | cmp -s - "text/$name.txt" || fail "$name: unpack then pack is not exact"
done
cp "$home/VIDEO/SUNTITLE.VDO" videos-bin/
cp "$home/VIDEO/SUNTITLE.VDO" videos-text/
before=$(ls text | sort)

# same LABEL A B: two files or two outputs that must be identical.
same() { cmp -s "$2" "$3" || fail "$1: $2 and $3 differ"; }

checked=0
for file in bin/*; do
  name="$(basename "$file")"
  "$batch" check "bin/$name" > bin-check.txt 2>&1 || fail "$name fails its check: $(cat bin-check.txt)"
  "$batch" check "text/$name.txt" > text-check.txt 2>&1 || fail "$name.txt fails its check: $(cat text-check.txt)"
  same "check $name" bin-check.txt text-check.txt
  case "$name" in
    *.WBJ)
      "$batch" render "bin/$name" -o "bin-$name.png"
      "$batch" render "text/$name.txt" -o "text-$name.png"
      same "render $name" "bin-$name.png" "text-$name.png"
      ;;
    *.WNM)
      (cd bin && "$batch" compile "$name" -o ../videos-bin/OUT.VDO --replace > ../bin-out.txt 2>&1) ||
        fail "compile $name: $(cat bin-out.txt)"
      (cd text && "$batch" compile "$name.txt" -o ../videos-text/OUT.VDO --replace > ../text-out.txt 2>&1) ||
        fail "compile $name.txt: $(cat text-out.txt)"
      same "compile $name" videos-bin/OUT.VDO videos-text/OUT.VDO
      same "compile $name" bin/QUENDIX.VAR text/QUENDIX.VAR  # the global variables after the last frame
      rm text/QUENDIX.VAR
      ;;
    *.WVF)
      "$batch" run "bin/$name" --video-dir videos-bin 2> bin-run.txt || fail "run $name: $(cat bin-run.txt)"
      "$batch" run "text/$name.txt" --video-dir videos-text 2> text-run.txt || fail "run $name.txt: $(cat text-run.txt)"
      same "run $name" bin-run.txt text-run.txt
      for video in videos-bin/*; do same "run $name" "$video" "videos-text/$(basename "$video")"; done
      ;;
  esac
  checked=$((checked + 1))
done
[ "$checked" -ge 11 ] || fail "only $checked samples"
[ "$(ls text | sort)" = "$before" ] || fail "something was written beside the texts: $(ls text)"
echo "samples_text_form: $checked samples alike in both forms"
