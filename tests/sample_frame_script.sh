#!/usr/bin/env bash
# The shipped sample frame script SUNSET.WVF run on the shipped title card: it makes its own
# video, then finishes every frame with the title, the smoothing and the fade, in delta frames.
set -euo pipefail
build="$(cd "${1:?usage: sample_frame_script.sh BUILD_DIR}" && pwd)"
batch="$build/src/app/quendix-batch"
home="$build/home"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "sample_frame_script: $*" >&2; exit 1; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

[ -s "$home/WORK/SUNSET.WVF" ] && [ -s "$home/VIDEO/SUNTITLE.VDO" ] || fail "the sample is not in $home"
mkdir videos
cp "$home/VIDEO/SUNTITLE.VDO" videos/
"$batch" check "$home/WORK/SUNSET.WVF" --lines || fail "the sample fails its check"
"$batch" run "$home/WORK/SUNSET.WVF" --video-dir videos 2>err.txt || fail "run: $(cat err.txt)"
[ ! -s err.txt ] || fail "the run said: $(cat err.txt)"

"$batch" info videos/SUNBACK.VDO >back.txt
grep -qx 'frames: 50' back.txt || fail "SUNBACK: $(head -3 back.txt)"
[ "$(grep -c ': full, ' back.txt)" = 50 ] || fail "SUNBACK is saved in full frames"
"$batch" info videos/SUNSET.VDO >sunset.txt
grep -qx 'frames: 50' sunset.txt || fail "SUNSET: $(head -3 sunset.txt)"
grep -qx 'frame 0: full, [0-9]* bytes' sunset.txt || fail "SUNSET starts with a full frame"
[ "$(grep -c ': delta, ' sunset.txt)" = 49 ] || fail "SUNSET goes on in delta frames"

for n in 0 49; do
  "$batch" export videos/SUNBACK.VDO -o "back$n.png" --frame $n
  "$batch" export videos/SUNSET.VDO -o "sunset$n.png" --frame $n
done
# The title lies over the sky; beside it the sky shows through the card's colour 0.
[ "$(pixel sunset0.png 48 25)" != "$(pixel back0.png 48 25)" ] || fail "no title in the first frame"
[ "$(pixel sunset0.png 5 150)" = "$(pixel back0.png 5 150)" ] || fail "the card covers the sky"
# The bands run from dark at the top to bright at the bottom, and sink: the last frame of the
# made video still has its lowest bands, but the fade has taken the finished one to one shade.
[ "$(pixel back0.png 5 5)" != "$(pixel back0.png 5 195)" ] || fail "no bands in the made video"
[ "$(pixel back49.png 5 5)" != "$(pixel back49.png 5 195)" ] || fail "the made video ends without bands"
[ "$(pixel sunset49.png 5 5)" = "$(pixel sunset49.png 5 195)" ] || fail "the fade does not end in one shade"
[ "$(pixel sunset49.png 48 25)" = "$(pixel sunset0.png 48 25)" ] || fail "the fade reaches the title"
# The reduction of every expression's slots makes the same videos as the compiled forms.
mkdir reference
cp "$home/VIDEO/SUNTITLE.VDO" reference/
"$batch" run "$home/WORK/SUNSET.WVF" --video-dir reference --reference 2>err.txt || fail "run --reference: $(cat err.txt)"
for video in SUNBACK SUNSET; do
  cmp -s "videos/$video.VDO" "reference/$video.VDO" || fail "$video.VDO differs by the reduction"
done
echo "sample_frame_script: all passed"
