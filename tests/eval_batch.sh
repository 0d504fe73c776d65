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

expect_value "2^3^2" "64"
expect_value "2+3*4" "14"
expect_value "1/3" "0.3333333"
expect_value "2π" "6.283185"
expect_value "45°" "0.7853982"
expect_value "3²" "9"
expect_value "SQRT 16 + 9" "13"
expect_value "RND" "1.251221e-3"
expect_value "X + 1" "1"
expect_value "-1234.5" "-1234.5"
expect_error "SQRT -1" "Square root negative"
expect_error "TAN 90°" "-90° < tan < 90°"
expect_error "SPEED" "Variable SPEED undefined"
expect_error "1 2" "Invalid expression"
expect_error "1, 2" "Invalid expression"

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
