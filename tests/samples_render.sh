#!/usr/bin/env bash
# Every shipped sample object renders through quendix-batch render without an error and draws
# something: a good share of its picture is not the background. The picture is the same byte for
# byte by the compiled expressions and by the reduction, with the light on one thread and on all.
set -euo pipefail
build="$(cd "${1:?usage: samples_render.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "samples_render: $*" >&2; exit 1; }

samples=("$build"/home/WORK/*.WBJ)
[ "${#samples[@]}" -ge 6 ] || fail "only ${#samples[@]} sample objects in $build/home/WORK"
for sample in "${samples[@]}"; do
  name="$(basename "$sample" .WBJ)"
  "$batch" check "$sample" --lines >check.txt 2>&1 || fail "$name fails its check: $(cat check.txt)"
  "$batch" render "$sample" -o "$name.png" --bare 2>err.txt || fail "$name: $(cat err.txt)"
  [ ! -s err.txt ] || fail "$name said: $(cat err.txt)"
  "$batch" render "$sample" -o "$name-one.png" --bare --threads 1
  "$batch" render "$sample" -o "$name-reference.png" --bare --threads 1 --reference
  cmp -s "$name.png" "$name-one.png" || fail "$name: the light on one thread gives another picture"
  cmp -s "$name.png" "$name-reference.png" || fail "$name: the reduction gives another picture"
  file "$name.png" | grep -q 'PNG image data, 320 x 200' || fail "$name: $(file "$name.png")"
  if command -v convert >/dev/null 2>&1; then
    # Pixels that are not the background's black, out of 64000.
    drawn=$(convert "$name.png" -fill white +opaque black -format '%[fx:round(mean * w * h)]' info:)
    [ "$drawn" -ge 1000 ] || fail "$name drew only $drawn pixels"
  fi
done
echo "samples_render: ${#samples[@]} samples rendered"
