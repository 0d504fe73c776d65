#!/usr/bin/env bash
# quendix-batch pack and unpack of the three editor files: hand-written text in, the same text back.
set -euo pipefail
batch="$(cd "$1" && pwd)/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

chart() {
  echo "color chart:"
  for group in $(seq 0 15); do
    line=" "
    for shade in $(seq 0 15); do line+=" $(( group * 4 )),$(( shade * 4 )),$(( (group + shade) % 64 ))"; done
    echo "$line"
  done
}

{
  echo "QUENDIX object document"
  echo "description: Spinning top, r² = x² + y²"
  echo "description: C:\\\\WORK\\\\TOP.WBJ"
  echo "description:"
  echo "description: trailing blank\\x20"
  echo
  echo "object part: TOP"
  echo "| LOOP U = 0 TO 2π"
  echo "|   POINT ► COS(U) ◄ ▲ ▼ « » ■ ∩ √ ─"
  echo "|"
  echo "| ENDLOOP"
  echo
  echo "action details:"
  echo "| ROTATE X 45°"
  echo
  echo "camera details:"
  echo
  echo "light details:"
  echo "| LIGHT 1,1,1"
  echo
  chart
} > top.txt
{
  echo "QUENDIX animation document"
  echo "video file: SPIN"
  printf 'description:\ndescription:\ndescription:\ndescription:\n'
  echo "starting time: 0"
  echo "time increment: 0.1"
  echo "number of frames: 25"
  echo
  echo "object: TOP"
  echo "| ROTATE Z TIME*π"
  echo
  echo "camera details:"
  echo
  echo "light details:"
  echo
  chart
} > spin.txt
{
  echo "QUENDIX frame document"
  printf 'description: Titles\ndescription:\ndescription:\ndescription:\n'
  echo
  echo "frame details:"
  echo "| LOAD \"SPIN\" 1"
} > titles.txt

for pair in top.txt:TOP.WBJ spin.txt:SPIN.WNM titles.txt:TITLES.WVF; do
  text="${pair%%:*}" file="${pair##*:}"
  "$batch" pack "$text" -o "$file"
  "$batch" unpack "$file" > "back-$text"
  diff -u "$text" "back-$text"
  "$batch" pack "back-$text" -o "AGAIN.${file##*.}"
  cmp "$file" "AGAIN.${file##*.}"
done

# The 200-byte header, the part (name, count, four line records), one action and one light line, the chart.
size=$(stat -c %s TOP.WBJ)
[[ "$size" -eq $(( 200 + 34 + (2 + 16) + (2 + 34) + 2 + (2 + 7) + (2 + 12) + (2 + 11) + 768 )) ]] || { echo "TOP.WBJ has $size bytes"; exit 1; }

# Refusals: a clear message and a non-zero status, no file written.
if "$batch" pack titles.txt -o WRONG.WBJ 2> err.txt; then echo "pack accepted a mismatched extension"; exit 1; fi
grep -q "is saved as .WVF" err.txt
[[ ! -e WRONG.WBJ ]]
printf 'QUENDIX frame document\n| stray\n' > bad.txt
if "$batch" pack bad.txt -o BAD.WVF 2> err.txt; then echo "pack accepted a bad text"; exit 1; fi
grep -q "line 2: a script line outside a section" err.txt
head -c 100 TOP.WBJ > CUT.WBJ
if "$batch" unpack CUT.WBJ > /dev/null 2> err.txt; then echo "unpack accepted a damaged file"; exit 1; fi
grep -q "CUT.WBJ: it is damaged" err.txt
# pack -o writes the name as typed; a file there in another case is the one replaced.
"$batch" unpack TOP.WBJ > top.txt
mkdir low
"$batch" pack top.txt -o low/top.wbj 2> err.txt && [ "$(ls low)" = top.wbj ] || { echo "pack -o low/top.wbj: $(ls low; cat err.txt)"; exit 1; }
"$batch" pack top.txt -o low/TOP.WBJ && [ "$(ls low)" = top.wbj ] || { echo "pack -o low/TOP.WBJ: $(ls low)"; exit 1; }
cmp -s low/top.wbj TOP.WBJ || { echo "pack -o low/top.wbj wrote another file"; exit 1; }
# A text without a colour chart takes the system chart: the shipped one when the folder has none.
sed '/^color chart:/,$d' top.txt > nochart.txt
"$batch" pack nochart.txt -o NOCHART.WBJ || { echo "pack of a text without a chart"; exit 1; }
"$batch" unpack NOCHART.WBJ | grep -q "^color chart:" || { echo "no chart in the packed file"; exit 1; }
echo "documents batch: all passed"
