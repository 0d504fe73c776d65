#!/usr/bin/env bash
# The editors' view of the language (editors/): the TextMate grammar on every sample, checked with
# the grammar test tool (each statement keyword scoped as a keyword, no line unscoped); the VS Code
# extension's reading of quendix-batch check and its problem matcher on real check output; the Vim
# syntax file loading without an error. Skipped (77) where node or the tool is not installed
# (tools/install-dependencies installs the tool when npm is there).
set -euo pipefail
build="$(cd "${1:?usage: editor_grammar.sh BUILD_DIR}" && pwd)"
repo="$(cd "$(dirname "$0")/.." && pwd)"
batch="$build/src/app/quendix-batch"
tool="$repo/tests/grammar/node_modules/.bin/vscode-tmgrammar-test"
command -v node >/dev/null 2>&1 && [ -x "$tool" ] || { echo "editor_grammar: skipped, no node or no $tool"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Every sample, as the build ships it and as unpack prints it again.
samples=("$repo"/data/samples/*.txt)
[ "${#samples[@]}" -ge 11 ] || fail "only ${#samples[@]} samples"
node "$repo/tests/grammar/make_cases.js" "$repo/src/script/statement_forms.cpp" "$work/cases" "${samples[@]}" > "$work/made.txt"
keywords=$(sed -n 's/.* \([0-9]*\) statement keywords asserted$/\1/p' "$work/made.txt")
[ "${keywords:-0}" -ge 100 ] || fail "only ${keywords:-0} statement keywords in the samples: $(cat "$work/made.txt")"
(cd "$work" && "$tool" -g "$repo/editors/quendix.tmLanguage.json" 'cases/*.txt') > "$work/grammar.txt" 2>&1 ||
  fail "the grammar: $(cat "$work/grammar.txt")"
[ "$(grep -c 'run successfuly' "$work/grammar.txt")" -eq "${#samples[@]}" ] || fail "not every case ran: $(cat "$work/grammar.txt")"

# The grammar test tool finds a keyword the grammar does not scope: the test can fail.
sed 's/|COMPILE|/|/' "$repo/editors/quendix.tmLanguage.json" > "$work/without-compile.json"
if (cd "$work" && "$tool" -g "$work/without-compile.json" 'cases/*.txt') > /dev/null 2>&1; then
  fail "a grammar without COMPILE passed"
fi

# The extension's reading of a failing check, and its problem matcher, on what check prints.
cd "$work"
"$batch" unpack "$build/home/WORK/GLOSSY.WBJ" | sed 's/^| COLOR 16 \* 10 + 7$/|   COLOUR 5/' > BAD.WBJ.txt
"$batch" check BAD.WBJ.txt 2> check.txt && fail "the faulty document passed"
line=$(grep -n '^|   COLOUR 5$' BAD.WBJ.txt | cut -d: -f1)
node - "$repo/editors/vscode" "$line" <<'JS' || fail "the extension's reading of: $(cat check.txt)"
const fs = require('fs');
const [folder, line] = process.argv.slice(2);
const { parseCheckOutput } = require(folder + '/check_output.js');
const text = fs.readFileSync('check.txt', 'utf8');
const problems = parseCheckOutput(text);
const expected = { file: 'BAD.WBJ.txt', line: Number(line), column: 5, severity: 'error',
                   message: 'Syntax error in action details: "COLOUR"' };
if (JSON.stringify(problems) !== JSON.stringify([expected])) throw new Error(JSON.stringify(problems));
const manifest = JSON.parse(fs.readFileSync(folder + '/package.json', 'utf8'));
const matcher = manifest.contributes.problemMatchers[0].pattern;
const m = new RegExp(matcher.regexp).exec(text.split('\n')[0]);
if (!m || m[matcher.file] !== 'BAD.WBJ.txt' || m[matcher.line] !== line || m[matcher.column] !== '5') {
  throw new Error('the problem matcher read ' + JSON.stringify(m));
}
if (manifest.contributes.grammars[0].path !== './syntaxes/quendix.tmLanguage.json') throw new Error('grammar path');
if (!fs.existsSync(folder + '/syntaxes/quendix.tmLanguage.json')) throw new Error('the grammar is not in the extension');
JS

# The Vim syntax file loads and colours a statement as a statement.
if command -v vim >/dev/null 2>&1; then
  vim -u NONE -N -es -c "set rtp+=$repo/editors/vim" -c 'syntax on' -c 'filetype on' -c "edit BAD.WBJ.txt" \
      -c "call cursor(search('^| SPHERE'), 3)" \
      -c 'call writefile([&filetype, synIDattr(synID(line("."), col("."), 1), "name")], "vim.txt")' -c 'qa!' \
      || fail "vim: $(cat vim.txt 2>/dev/null)"
  [ "$(cat vim.txt)" = $'quendix\nquendixStatement' ] || fail "vim: $(cat vim.txt)"
fi
echo "editor_grammar: ${#samples[@]} samples, $keywords statement keywords scoped"
