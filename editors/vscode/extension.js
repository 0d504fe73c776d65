// Runs quendix-batch check on a QUENDIX document every time it is saved and shows each failing
// line it names as a problem at its line and column.
'use strict';
const vscode = require('vscode');
const { execFile } = require('child_process');
const path = require('path');
const { parseCheckOutput } = require('./check_output');

function activate(context) {
  const problems = vscode.languages.createDiagnosticCollection('quendix');
  context.subscriptions.push(problems);

  function check(document) {
    if (document.languageId !== 'quendix') return;
    const settings = vscode.workspace.getConfiguration('quendix');
    if (!settings.get('checkOnSave')) return;
    const folder = path.dirname(document.fileName);
    const name = path.basename(document.fileName);
    // Run in the document's folder, so that its objects and the start-up files are found as the
    // batch commands find them, and the names it prints are the file's own name.
    execFile(settings.get('batchProgram'), ['check', name], { cwd: folder }, (error, stdout, stderr) => {
      if (error && error.code === 'ENOENT') {
        vscode.window.showWarningMessage('quendix-batch was not found: run tools/run, or set quendix.batchProgram.');
        return;
      }
      const found = parseCheckOutput(stderr).filter((p) => p.file === name).map((p) => {
        const at = new vscode.Position(p.line - 1, p.column - 1);
        const line = document.lineAt(Math.min(p.line - 1, document.lineCount - 1));
        const range = new vscode.Range(at, line.range.end.isAfter(at) ? line.range.end : at);
        return new vscode.Diagnostic(range, p.message, vscode.DiagnosticSeverity.Error);
      });
      // A failure that names no line (a missing object file, "No camera details") goes on line 1.
      const summary = stderr.split('\n').filter((l) => l.trim() !== '' && parseCheckOutput(l).length === 0);
      if (error && found.length === 0 && summary.length > 0) {
        found.push(new vscode.Diagnostic(new vscode.Range(0, 0, 0, 0), summary.join('; '), vscode.DiagnosticSeverity.Error));
      }
      problems.set(document.uri, found);
    });
  }

  context.subscriptions.push(vscode.workspace.onDidSaveTextDocument(check));
  context.subscriptions.push(vscode.workspace.onDidOpenTextDocument(check));
  context.subscriptions.push(vscode.workspace.onDidCloseTextDocument((d) => problems.delete(d.uri)));
  vscode.workspace.textDocuments.forEach(check);
}

function deactivate() {}

module.exports = { activate, deactivate };
