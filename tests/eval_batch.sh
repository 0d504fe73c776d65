#!/usr/bin/env bash
# quendix-batch eval: values on stdout, the evaluator's messages on stderr with a failing status.
set -u
batch="$1/src/app/quendix-batch"
failures=0

expect_value() {
  local output
  output=$("$batch" eval "$1" 2>&1)
  local status=$?
  if [[ $status -ne 0 || "$output" != "$2" ]]; then
    echo "eval '$1': expected '$2' (status 0), got '$output' (status $status)"
    failures=$((failures + 1))
  fi
}

expect_error() {
  local output
  output=$("$batch" eval "$1" 2>&1 >/dev/null)
  local status=$?
  if [[ $status -eq 0 || "$output" != "$2" ]]; then
    echo "eval '$1': expected error '$2', got '$output' (status $status)"
    failures=$((failures + 1))
  fi
}

# What the evaluator computes is tested by the script files in tests/scripts/expression; these
# are about the program: the value on stdout, the message on stderr, a fresh generator per call.
expect_value "2^3^2" "64"
expect_value "45°" "0.7853982"
expect_value "RND" "1.251221e-3"
expect_error "SQRT -1" "Square root negative"
expect_error "1 2" "Invalid expression"
expect_error "HCOS 1000" "Mathematical error"
expect_error "2^2000" "Mathematical error"

if [[ "$("$batch" eval 2 + 3 '*' 4)" != "14" ]]; then
  echo "eval with the expression in several arguments should join them"
  failures=$((failures + 1))
fi

if ! "$batch" eval --help | grep -q "Usage: quendix-batch eval EXPRESSION"; then
  echo "eval --help does not show the usage"
  failures=$((failures + 1))
fi
"$batch" eval >/dev/null 2>&1
if [[ $? -ne 2 ]]; then
  echo "eval without an expression should fail with status 2"
  failures=$((failures + 1))
fi

exit $((failures > 0))
