// The extension outside VS Code: activated with a stand-in `vscode` module
// and a stand-in language client that records how it is started; the
// commands run the scenc built by this project ($SCENC) on a scenario.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const childProcess = require('child_process');
const fs = require('fs');
const Module = require('module');
const os = require('os');
const path = require('path');
const fakeVscode = require('./fake_vscode');

const SCENC = process.env.SCENC;
const manifest = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'package.json'), 'utf8'));

// Loads src/extension.js afresh with `vscode` and the client replaced.
function loadExtension(vscode) {
  const clients = [];
  class LanguageClient {
    constructor(id, name, serverOptions, clientOptions) {
      Object.assign(this, { id, name, serverOptions, clientOptions });
      clients.push(this);
    }
    async start() {
      // What the real client learns from `initialize`: asked of the server itself.
      this.initializeResult = await initialize(this.serverOptions);
    }
    async stop() {}
  }
  const client = { LanguageClient, ErrorAction: { Continue: 1, Shutdown: 2 }, CloseAction: { DoNotRestart: 1, Restart: 2 } };
  const load = Module._load;
  Module._load = function (request, ...rest) {
    if (request === 'vscode') return vscode;
    if (request === 'vscode-languageclient/node') return client;
    return load.call(this, request, ...rest);
  };
  try {
    const file = require.resolve('../src/extension.js');
    delete require.cache[file];
    return { extension: require(file), clients, client };
  } finally {
    Module._load = load;
  }
}

// Starts the server as the client would, sends `initialize` and `exit`,
// and gives the result.
function initialize({ command, args }) {
  const body = JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'initialize', params: { capabilities: {} } });
  const exit = JSON.stringify({ jsonrpc: '2.0', method: 'exit' });
  const frame = (b) => `Content-Length: ${Buffer.byteLength(b)}\r\n\r\n${b}`;
  const r = childProcess.spawnSync(command, args, { input: frame(body) + frame(exit), timeout: 20000 });
  const text = r.stdout.toString();
  return JSON.parse(text.slice(text.indexOf('\r\n\r\n') + 4)).result;
}

function scenarioDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scenc-vscode-'));
  childProcess.execFileSync(SCENC, ['sources', '--out', dir]);
  return dir;
}

test('activation registers the manifest\'s commands and starts scenc lsp, showing its version', { skip: !SCENC && 'SCENC not set' }, async () => {
  const vscode = fakeVscode.make({ settings: { path: SCENC } });
  const { extension, clients } = loadExtension(vscode);
  const state = extension.activate({ subscriptions: [], extensionPath: path.join(__dirname, '..') });
  assert.deepStrictEqual([...vscode.seen.commands.keys()].sort(), manifest.contributes.commands.map((c) => c.command).sort());
  assert.strictEqual(clients.length, 1);
  assert.deepStrictEqual(clients[0].serverOptions, { command: SCENC, args: ['lsp'] });
  assert.deepStrictEqual(clients[0].clientOptions.documentSelector, [{ scheme: 'file', language: 'scen' }]);
  await new Promise((r) => setTimeout(r, 50));
  await clients[0].start();
  await new Promise((r) => setImmediate(r));
  assert.match(vscode.seen.status.text, /^\$\(check\) scenc \d+\.\d+\.\d+$/);

  // Restarting starts a second client.
  await vscode.seen.commands.get('scenc.restartServer')();
  assert.strictEqual(clients.length, 2);
  assert.strictEqual(state.client, clients[1]);
});

test('a server that dies is restarted, unless it keeps dying at once', () => {
  const { extension, client } = loadExtension(fakeVscode.make());
  let t = 0;
  const policy = extension.restartPolicy(() => t);
  const actions = [];
  for (let i = 0; i < 7; ++i) {
    actions.push(policy.closed().action);
    t += 1000;
  }
  const { Restart, DoNotRestart } = client.CloseAction;
  assert.deepStrictEqual(actions, [Restart, Restart, Restart, Restart, Restart, DoNotRestart, DoNotRestart]);
  // Deaths a minute apart never add up.
  for (let i = 0; i < 10; ++i) {
    t += 61000;
    assert.strictEqual(policy.closed().action, Restart);
  }
});

test('Check scenario puts scenc check\'s diagnostics into the Problems panel', { skip: !SCENC && 'SCENC not set' }, async () => {
  const dir = scenarioDir();
  try {
    const train = fs.readdirSync(dir).find((n) => n.endsWith('-.txt'));
    const file = path.join(dir, train);
    // Line 36: the station Lavis off the 50 m grid (error 8).
    const lines = fs.readFileSync(file, 'latin1').split('\r\n');
    lines[35] = lines[35].replace('46400, 12', '46430, 12');
    fs.writeFileSync(file, lines.join('\r\n'), 'latin1');
    const vscode = fakeVscode.make({ activeFile: file, settings: { path: SCENC } });
    const { extension } = loadExtension(vscode);
    extension.activate({ subscriptions: [], extensionPath: path.join(__dirname, '..') });
    await vscode.seen.commands.get('scenc.check')();
    const ds = vscode.seen.problems.get(file);
    assert.ok(ds, JSON.stringify([...vscode.seen.problems.keys()]) + vscode.seen.output.join('\n'));
    const e8 = ds.find((d) => d.code === 8);
    assert.ok(e8, JSON.stringify(ds));
    assert.strictEqual(e8.severity, 0);
    assert.deepStrictEqual([e8.range.startLine, e8.range.startCharacter, e8.range.endLine, e8.range.endCharacter], [35, 12, 35, 17]);
    assert.ok(vscode.seen.output.some((l) => l.includes(`check --route Valcerra_Mosina --train IR20588`)), vscode.seen.output.join('\n'));
    assert.deepStrictEqual(vscode.seen.messages.map((m) => m[0]), ['error']);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
