#!/usr/bin/env bash
# quendix --help says what the program is and where its files go; any other argument is refused.
set -u
quendix="$1/bin/quendix"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"  # no QUENDIX.CFG here: the environment itself would end with status 2 at once
failures=0
fail() { echo "quendix_help: $*"; failures=$((failures + 1)); }

out=$("$quendix" --help </dev/null 2>"$work/err")
status=$?
[[ $status -eq 0 ]] || fail "--help gave status $status"
[[ -s "$work/err" ]] && fail "--help wrote to stderr: $(cat "$work/err")"
for text in "Usage: quendix" "QUENDIX 3D" "QUENDIX.CFG" 'C:\WORK' 'C:\VIDEO' "README"; do
  grep -qF -- "$text" <<<"$out" || fail "--help does not mention $text"
done

for wrong in --bogus -x "--help extra" ; do
  # shellcheck disable=SC2086
  err=$("$quendix" $wrong </dev/null 2>&1 >/dev/null)
  status=$?
  [[ $status -eq 2 ]] || fail "'$wrong' gave status $status"
  refused=${wrong#--help }
  [[ "$err" == "quendix: unknown argument '$refused'"$'\n\n'"$out" ]] ||
    fail "'$wrong' does not name the argument and then show the same text on stderr"
done
exit $((failures > 0))
