#!/usr/bin/env bash
# Every program of the build is reached from build/<dir>/bin, as the README says.
set -u
bin="$1/bin"
failures=0
for program in quendix quendix-batch quendix-keys; do
  if [[ ! -x "$bin/$program" ]]; then
    echo "programs_folder: $bin/$program is missing"
    failures=$((failures + 1))
  fi
done
if ! "$bin/quendix-batch" --help | grep -q '^Usage: quendix-batch COMMAND'; then
  echo "programs_folder: $bin/quendix-batch does not run"
  failures=$((failures + 1))
fi
exit $((failures > 0))
