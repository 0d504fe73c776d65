#!/usr/bin/env bash
# The include-arrow check: the real tree passes; a forbidden include in any spelling, an unused
# arrow and a README table that differs from the build's graph are refused, naming the file or
# the folder.
set -u
build="$1"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
check="$build/src/check-include-arrows"
arrows="$build/folder_arrows.txt"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$check" "$source_dir/src" "$arrows" "$source_dir/README.md"; then
  echo "the tree as it is should pass"; failures=$((failures + 1))
fi

mkdir -p "$work/src/core" "$work/src/textui"
printf '#include "platform/console.h"\n#include "textui/messages.h"\n' > "$work/src/core/bad.cpp"
printf '#include "core/error_code.h"\n' > "$work/src/textui/good.cpp"
output=$("$check" "$work/src" "$arrows" "$source_dir/README.md" 2>&1)
if [[ $? -ne 1 || "$output" != *'core/bad.cpp: includes "textui/messages.h", but core/ may not include textui/'* ]]; then
  echo "a core/ file including textui/ should be refused, got: $output"; failures=$((failures + 1))
fi
if [[ "$output" == *good.cpp* ]]; then
  echo "an allowed include was reported: $output"; failures=$((failures + 1))
fi

# Every spelling of the directive counts: angle brackets, blanks after the hash, an indented line.
for spelling in '#include <textui/messages.h>' '#  include "textui/messages.h"' '   #include "textui/messages.h"' \
    $'\t# include <textui/messages.h>'; do
  rm -rf "$work/src" && mkdir -p "$work/src/core"
  printf '#include "platform/console.h"\n%s\n' "$spelling" > "$work/src/core/spelt.h"
  output=$("$check" "$work/src" "$arrows" "$source_dir/README.md" 2>&1)
  if [[ $? -ne 1 || "$output" != *'core/spelt.h: includes "textui/messages.h", but core/ may not include textui/'* ]]; then
    echo "the include spelt [$spelling] should be refused, got: $output"; failures=$((failures + 1))
  fi
done

# System headers in angle brackets are no folder of src/.
rm -rf "$work/src" && mkdir -p "$work/src/core"
printf '#include <sys/stat.h>\n#include <vector>\n#include "platform/console.h"\n' > "$work/src/core/system.cpp"
if ! output=$("$check" "$work/src" "$arrows" "$source_dir/README.md" 2>&1); then
  echo "system headers should pass, got: $output"; failures=$((failures + 1))
fi

# An arrow that no file of its folder uses is refused, so the graph says what is used.
rm -rf "$work/src" && mkdir -p "$work/src/core"
printf '#include <vector>\n' > "$work/src/core/alone.cpp"
output=$("$check" "$work/src" "$arrows" "$source_dir/README.md" 2>&1)
if [[ $? -ne 1 || "$output" != *"core/ may include platform/, but none of its files does"* ]]; then
  echo "an unused arrow should be refused, got: $output"; failures=$((failures + 1))
fi

sed 's/^| `core\/` | platform |$/| `core\/` | platform, textui |/' "$source_dir/README.md" > "$work/README.md"
output=$("$check" "$source_dir/src" "$arrows" "$work/README.md" 2>&1)
if [[ $? -ne 1 || "$output" != *"differs at core/"* ]]; then
  echo "a README row that differs from the build should be refused, got: $output"; failures=$((failures + 1))
fi

exit $((failures > 0))
