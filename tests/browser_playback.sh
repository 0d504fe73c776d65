#!/usr/bin/env bash
# Exported animations play in a browser: headless Chromium (the Debian package, driven by the npm
# package playwright-core) loads a WebM and an MP4 video, lossy and lossless, reads their duration,
# seeks to their middle and plays on, and counts an APNG's frames through its image decoder.
set -euo pipefail
build="${1:?usage: browser_playback.sh BUILD_DIR}"
batch="$build/src/app/quendix-batch"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "browser_playback: $*" >&2; exit 1; }
browser="$(command -v chromium || true)"
[ -n "$browser" ] || fail "chromium is missing (tools/install-dependencies installs it)"
command -v npm >/dev/null || fail "npm is missing (tools/install-dependencies installs it)"
# playwright-core once per build folder; it brings no browser of its own.
modules="$build/browser-test"
if [ ! -d "$modules/node_modules/playwright-core" ]; then
  npm install --silent --no-audit --no-fund --prefix "$modules" playwright-core@1 >/dev/null ||
    fail "npm could not install playwright-core"
fi

QUENDIX_SAMPLE_VIDEO_DIR="$work" "$build/tests/quendix_tests" --gtest_filter='VideoSample.*' >"$work/gtest.log" ||
  { cat "$work/gtest.log"; fail "the sample video was not written"; }
"$batch" export "$work/SAMPLE.VDO" -o "$work/clip.webm" --fps 24 --aspect 4:3
"$batch" export "$work/SAMPLE.VDO" -o "$work/exact.webm" --fps 24 --lossless
"$batch" export "$work/SAMPLE.VDO" -o "$work/clip.mp4" --fps 24 --aspect 4:3
"$batch" export "$work/SAMPLE.VDO" -o "$work/clip.apng" --fps 24

NODE_PATH="$modules/node_modules" node "$here/browser/playback_probe.js" "$browser" \
  "$work/clip.webm" "$work/exact.webm" "$work/clip.mp4" "$work/clip.apng" >"$work/seen.txt" 2>&1 ||
  { cat "$work/seen.txt"; fail "the browser did not start"; }
expected="clip.webm: duration 0.5 size 640x480 seeks true playing true
exact.webm: duration 0.5 size 320x200 seeks true playing true
clip.mp4: duration 0.5 size 640x480 seeks true playing true
clip.apng: frames 12"
[ "$(cat "$work/seen.txt")" = "$expected" ] || fail "the browser saw:
$(cat "$work/seen.txt")"
