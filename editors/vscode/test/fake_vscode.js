// Just enough of the `vscode` module for the extension to be activated and
// its commands run outside VS Code: what it registers and shows is kept.
'use strict';

class Range {
  constructor(a, b, c, d) {
    Object.assign(this, { startLine: a, startCharacter: b, endLine: c, endCharacter: d });
  }
}
class Diagnostic {
  constructor(range, message, severity) {
    Object.assign(this, { range, message, severity });
  }
}

function make({ activeFile, settings = {} } = {}) {
  const seen = { commands: new Map(), problems: new Map(), messages: [], output: [], status: {} };
  const vscode = {
    seen,
    Range,
    Diagnostic,
    DiagnosticRelatedInformation: class {
      constructor(location, message) {
        Object.assign(this, { location, message });
      }
    },
    Location: class {
      constructor(uri, range) {
        Object.assign(this, { uri, range });
      }
    },
    Uri: { file: (fsPath) => ({ scheme: 'file', fsPath, toString: () => 'file://' + fsPath }), parse: (s) => ({ toString: () => s }) },
    StatusBarAlignment: { Left: 1, Right: 2 },
    ViewColumn: { One: 1, Beside: -2 },
    env: { asExternalUri: async (u) => u },
    workspace: {
      getConfiguration: () => ({ get: (k) => settings[k] }),
      saveAll: async () => true,
      onDidChangeConfiguration: () => ({ dispose() {} }),
    },
    window: {
      activeTextEditor: activeFile ? { document: { uri: { scheme: 'file', fsPath: activeFile } } } : undefined,
      createOutputChannel: () => ({ appendLine: (l) => seen.output.push(l), append: (t) => seen.output.push(t), show() {}, dispose() {} }),
      createStatusBarItem: () => Object.assign(seen.status, { show() { seen.status.shown = true; }, dispose() {} }),
      showErrorMessage: (m) => seen.messages.push(['error', m]),
      showWarningMessage: (m) => seen.messages.push(['warning', m]),
      showInformationMessage: (m) => seen.messages.push(['information', m]),
    },
    languages: {
      createDiagnosticCollection: () => ({
        set: (uri, ds) => seen.problems.set(uri.fsPath, ds),
        clear: () => seen.problems.clear(),
        dispose() {},
      }),
    },
    commands: {
      registerCommand: (name, f) => {
        seen.commands.set(name, f);
        return { dispose() {} };
      },
    },
  };
  return vscode;
}

module.exports = { make };
