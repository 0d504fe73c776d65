// Writes a grammar test case for every sample text: the sample's lines, each followed by the
// assertions that its first character has the scope of its kind of line (so that no line is left
// unscoped) and that a statement keyword at the start of a script line is scoped as a keyword.
// Which words start statements in which section is read from the statement catalogue of the
// syntax checker, not from the grammar, so the grammar is held to what the checker accepts.
// Usage: node make_cases.js STATEMENT_FORMS.cpp OUTPUT_FOLDER SAMPLE.txt...
'use strict';
const fs = require('fs');
const path = require('path');

const [formsPath, outFolder, ...samples] = process.argv.slice(2);

// The words that start a statement, by section code (obj act cam lgt frm).
function statementStarts(source) {
  const starts = { obj: new Set(), act: new Set(), cam: new Set(), lgt: new Set(), frm: new Set() };
  const row = /(?:Statement|Special)\("([^"]+)", "([^"]+)"/g;
  for (let m; (m = row.exec(source)) !== null;) {
    const first = m[1].split(' ')[0];
    if (first === 'L' || first === 'name') continue;  // an assignment: a letter or a name, no keyword
    for (const word of first.split('|')) {
      for (const section of m[2].split(' ')) starts[section].add(word);
    }
  }
  return starts;
}

const kSectionOfKey = {
  'object part': 'obj', object: 'act', 'action details': 'act', 'camera details': 'cam',
  'light details': 'lgt', 'frame details': 'frm',
};
const kFieldKeys = ['description', 'video file', 'starting time', 'time increment', 'number of frames'];

// The assertion line that puts carets under columns [from, to) of the line above.
function carets(from, to, scope) {
  return '#' + ' '.repeat(from - 1) + '^'.repeat(to - from) + ' ' + scope;
}

function caseOf(text, starts, name) {
  const out = [`# SYNTAX TEST "source.quendix" "${name}"`];
  let section = null;  // the section code script lines belong to
  let block = null;    // 'chart' or 'picture' while their indented lines go on
  let keywords = 0;
  for (const line of text.split('\n')) {
    out.push(line);
    if (line.trim() === '') continue;
    const key = /^([a-z][a-z ]*):/.exec(line);
    if (line.startsWith('QUENDIX ')) {
      out.push('# <- markup.heading.quendix');
    } else if (line.startsWith('#')) {
      out.push('# <- comment.line.number-sign.quendix');
    } else if (key) {
      block = key[1] === 'color chart' ? 'chart' : key[1] === 'picture' ? 'picture' : null;
      section = kSectionOfKey[key[1]] ?? (kFieldKeys.includes(key[1]) ? section : null);
      const scope = kFieldKeys.includes(key[1]) ? 'variable.other.field.quendix' : 'entity.name.section.quendix';
      out.push(`# <- ${scope}`);
    } else if (line.startsWith('|')) {
      if (!section) throw new Error(`${name}: a script line outside a section: ${line}`);
      out.push('# <- punctuation.definition.script-line.quendix');
      const word = /^\| *([A-Za-z]+)(?![A-Za-z0-9_])/.exec(line);
      if (word && starts[section].has(word[1].toUpperCase())) {
        const at = line.indexOf(word[1], 1);
        out.push(carets(at, at + word[1].length, 'keyword.control.statement.quendix'));
        ++keywords;
      }
    } else if (line.startsWith(' ') && block) {
      const at = line.search(/\S/);
      const scope = block === 'chart' ? 'constant.numeric.chart.quendix' : 'string.unquoted.base64.quendix';
      out.push(carets(at, at + 1, scope));
    } else {
      throw new Error(`${name}: a line of no kind the text form has: ${line}`);
    }
  }
  return { text: out.join('\n'), keywords };
}

const starts = statementStarts(fs.readFileSync(formsPath, 'utf8'));
fs.mkdirSync(outFolder, { recursive: true });
let total = 0;
for (const sample of samples) {
  const name = path.basename(sample);
  const made = caseOf(fs.readFileSync(sample, 'utf8'), starts, name);
  fs.writeFileSync(path.join(outFolder, name), made.text);
  total += made.keywords;
}
console.log(`${samples.length} cases, ${total} statement keywords asserted`);
