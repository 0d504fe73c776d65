#!/usr/bin/env bash
# tools/link-programs: the programs linked into the user's program folder, the PATH advice when
# that folder is not on PATH, and a file of the user's own left alone.
set -euo pipefail
build="$(cd "$1" && pwd)"
repo="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(HOME="$work/home" XDG_BIN_HOME= PATH=/usr/bin:/bin "$repo/tools/link-programs" "$build/bin")
for program in quendix quendix-batch; do
  [ "$(readlink "$work/home/.local/bin/$program")" = "$build/bin/$program" ] || fail "$program is not linked"
done
grep -qF "which is not on PATH; add it with" <<<"$out" || fail "no PATH advice: $out"
grep -qF "export PATH=\"$work/home/.local/bin:\$PATH\"" <<<"$out" || fail "the PATH line: $out"
HOME="$work/home" PATH="$work/home/.local/bin:/usr/bin:/bin" quendix-batch --help | grep -q '^Usage: quendix-batch' ||
  fail "quendix-batch does not run by name"

# On PATH: no advice. A file of the user's own stays.
rm "$work/home/.local/bin/quendix"
echo "mine" > "$work/home/.local/bin/quendix"
rm "$work/home/.local/bin/quendix-batch"
out=$(HOME="$work/home" XDG_BIN_HOME= PATH="$work/home/.local/bin:/usr/bin:/bin" "$repo/tools/link-programs" "$build/bin")
[ "$(cat "$work/home/.local/bin/quendix")" = "mine" ] || fail "the user's own quendix was replaced"
grep -qF "is a file of its own and stays" <<<"$out" || fail "no word of the file left alone: $out"
grep -qF "quendix-batch linked in $work/home/.local/bin" <<<"$out" || fail "the link on PATH: $out"
grep -qF "not on PATH" <<<"$out" && fail "PATH advice although the folder is on it"
echo "link_programs: all passed"
