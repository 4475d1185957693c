// The extension: the language `scen` (contributed in package.json), the
// client of `scenc lsp`, and the commands that run `scenc check`,
// `scenc compile` and `scenc serve` on the scenario of the active editor.
'use strict';

const vscode = require('vscode');
const { LanguageClient, ErrorAction, CloseAction } = require('vscode-languageclient/node');
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { resolveServer } = require('./server_command');
const { scenarioOf, commandArguments, fromJson } = require('./scenario_files');
const { viewHtml, servedUrl } = require('./view_page');

// A server that dies is started again, as long as it does not die more
// than this many times in a row within a minute of starting.
const RESTARTS_IN_A_ROW = 5;

// What the client does when the server's connection fails or closes:
// always go on, restart unless it keeps dying at once.
function restartPolicy(now = () => Date.now()) {
  let deaths = [];
  return {
    error: () => ({ action: ErrorAction.Continue }),
    closed: () => {
      const t = now();
      deaths = deaths.filter((d) => t - d < 60000);
      deaths.push(t);
      return deaths.length > RESTARTS_IN_A_ROW
        ? { action: CloseAction.DoNotRestart, message: 'scenc lsp stopped ' + deaths.length + ' times in a minute; run "scenc: Restart the language server" once it is mended' }
        : { action: CloseAction.Restart, handled: true };
    },
  };
}

function serverCommand(context) {
  const setting = vscode.workspace.getConfiguration('scenc').get('path');
  return resolveServer(setting, context.extensionPath);
}

function startClient(context, output, status) {
  const server = serverCommand(context);
  if (!server) {
    status.text = '$(error) scenc';
    status.tooltip = 'scenc not found: set "scenc.path", or put scenc on PATH';
    status.show();
    vscode.window.showErrorMessage('scenc was not found: set "scenc.path" to the program, or put it on PATH.');
    return undefined;
  }
  const client = new LanguageClient(
    'scenc',
    'scenc',
    { command: server.command, args: ['lsp'] },
    {
      documentSelector: [{ scheme: 'file', language: 'scen' }],
      outputChannel: output,
      errorHandler: restartPolicy(),
    },
  );
  client.start().then(
    () => {
      const info = client.initializeResult && client.initializeResult.serverInfo;
      status.text = '$(check) scenc ' + ((info && info.version) || '');
      status.tooltip = 'scenc lsp (' + server.from + '): ' + server.command;
      status.show();
    },
    (e) => {
      status.text = '$(error) scenc';
      status.tooltip = String(e);
      status.show();
    },
  );
  return client;
}

// Runs scenc in the scenario's folder; resolves with its exit status and
// outputs (never rejects: a missing program is told as status -1).
function runScenc(command, args, cwd) {
  return new Promise((resolve) => {
    childProcess.execFile(command, args, { cwd, maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
      const status = error ? (typeof error.code === 'number' ? error.code : -1) : 0;
      resolve({ status, stdout, stderr: stderr || (error && typeof error.code !== 'number' ? String(error) : '') });
    });
  });
}

function activeScenario() {
  const editor = vscode.window.activeTextEditor;
  if (!editor || editor.document.uri.scheme !== 'file') return undefined;
  const file = editor.document.uri.fsPath;
  let names = [];
  try {
    names = fs.readdirSync(path.dirname(file));
  } catch {
    return undefined;
  }
  return scenarioOf(file, names);
}

const SEVERITIES = { error: 0, warning: 1, note: 2 };

// `scenc check` or `scenc compile` on the active editor's scenario: its
// diagnostics in the Problems panel, everything it said in the output channel.
async function runOnScenario(context, command, problems, output) {
  const scenario = activeScenario();
  if (!scenario) {
    vscode.window.showWarningMessage('Not a scenario source with its pair beside it (<route>_linea.txt, <route>_<train>-.txt).');
    return;
  }
  const server = serverCommand(context);
  if (!server) {
    vscode.window.showErrorMessage('scenc was not found: set "scenc.path", or put scenc on PATH.');
    return;
  }
  await vscode.workspace.saveAll(false);
  const args = commandArguments(command, scenario);
  output.appendLine('> ' + [server.command, ...args].join(' ') + '   (in ' + scenario.dir + ')');
  const r = await runScenc(server.command, args, scenario.dir);
  if (r.stderr) output.appendLine(r.stderr.trimEnd());
  problems.clear();
  let list = [];
  try {
    list = fromJson(r.stdout, scenario.dir);
  } catch (e) {
    output.appendLine('scenc gave no diagnostics: ' + e.message);
  }
  const byFile = new Map();
  for (const d of list) {
    const file = d.file || path.join(scenario.dir, scenario.route + '_linea.txt');
    const range = new vscode.Range(d.range[0], d.range[1], d.range[2], d.range[3]);
    const diagnostic = new vscode.Diagnostic(range, d.message, SEVERITIES[d.severity] ?? 0);
    diagnostic.source = 'scenc ' + command;
    if (d.code !== null && d.code !== undefined) diagnostic.code = d.code;
    diagnostic.relatedInformation = d.related
      .filter((x) => x.file)
      .map((x) => new vscode.DiagnosticRelatedInformation(
        new vscode.Location(vscode.Uri.file(x.file), new vscode.Range(x.range[0], x.range[1], x.range[2], x.range[3])), x.message));
    if (!byFile.has(file)) byFile.set(file, []);
    byFile.get(file).push(diagnostic);
    output.appendLine(`${d.file || ''}:${d.range[0] + 1}:${d.range[1] + 1}: ${d.severity}: ${d.message}`);
  }
  for (const [file, ds] of byFile) problems.set(vscode.Uri.file(file), ds);
  output.appendLine(`scenc ${command}: exit status ${r.status}, ${list.length} diagnostics`);
  output.show(true);
  const say = r.status === 0 ? vscode.window.showInformationMessage : vscode.window.showErrorMessage;
  say(`scenc ${command} ${scenario.route} ${scenario.train}: ` + (r.status === 0 ? 'no error' : 'see the Problems panel'));
}

// The page of `scenc serve` for the active scenario, beside the editor.
function openView(context, output) {
  const scenario = activeScenario();
  const server = serverCommand(context);
  if (!scenario || !server) {
    vscode.window.showWarningMessage(!server ? 'scenc was not found.' : 'Not a scenario source with its pair beside it.');
    return;
  }
  const serve = childProcess.spawn(server.command, ['serve', '--route', scenario.route, '--train', scenario.train, '--dir', scenario.dir], {
    cwd: scenario.dir,
  });
  const panel = vscode.window.createWebviewPanel('scencView', `${scenario.route} ${scenario.train}`, vscode.ViewColumn.Beside, {
    enableScripts: true,
    retainContextWhenHidden: true,
  });
  let said = '';
  serve.stdout.on('data', async (chunk) => {
    if (said === undefined) return;
    said += chunk.toString();
    const url = servedUrl(said);
    if (!url) return;
    said = undefined;
    const external = await vscode.env.asExternalUri(vscode.Uri.parse(url));
    panel.webview.html = viewHtml(external.toString(true), crypto.randomBytes(16).toString('hex'));
  });
  serve.on('error', (e) => {
    output.appendLine('scenc serve could not start: ' + e.message);
    panel.dispose();
  });
  serve.stderr.on('data', (chunk) => output.append(chunk.toString()));
  serve.on('exit', (code) => output.appendLine(`scenc serve ended (${code})`));
  panel.webview.onDidReceiveMessage(async (m) => {
    const file = path.resolve(scenario.dir, m.file);
    const document = await vscode.workspace.openTextDocument(vscode.Uri.file(file));
    const line = Math.max(m.line - 1, 0);
    await vscode.window.showTextDocument(document, {
      viewColumn: vscode.ViewColumn.One,
      selection: new vscode.Range(line, 0, line, document.lineAt(Math.min(line, document.lineCount - 1)).text.length),
    });
  });
  panel.onDidDispose(() => serve.kill());
}

function activate(context) {
  const output = vscode.window.createOutputChannel('scenc');
  const status = vscode.window.createStatusBarItem(vscode.StatusBarAlignment.Right, 100);
  const problems = vscode.languages.createDiagnosticCollection('scenc-commands');
  const state = { client: startClient(context, output, status) };
  context.subscriptions.push(
    output,
    status,
    problems,
    vscode.commands.registerCommand('scenc.check', () => runOnScenario(context, 'check', problems, output)),
    vscode.commands.registerCommand('scenc.compile', () => runOnScenario(context, 'compile', problems, output)),
    vscode.commands.registerCommand('scenc.openView', () => openView(context, output)),
    vscode.commands.registerCommand('scenc.restartServer', async () => {
      if (state.client) await state.client.stop().catch(() => {});
      state.client = startClient(context, output, status);
    }),
    vscode.workspace.onDidChangeConfiguration(async (e) => {
      if (!e.affectsConfiguration('scenc.path')) return;
      if (state.client) await state.client.stop().catch(() => {});
      state.client = startClient(context, output, status);
    }),
    { dispose: () => state.client && state.client.stop() },
  );
  return state;
}

function deactivate() {}

module.exports = { activate, deactivate, restartPolicy, runScenc };
