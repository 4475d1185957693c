// The extension's pieces that need no editor: which scenc it runs, the
// scenario a file belongs to, scenc's JSON diagnostics, the view's page.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { resolveServer } = require('../src/server_command');
const { scenarioOf, fromJson } = require('../src/scenario_files');
const { viewHtml, servedUrl } = require('../src/view_page');

test('scenc is the setting\'s, else the one on PATH, else the bundled one', () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'scenc-path-'));
  try {
    const onPath = path.join(root, 'bin');
    const extension = path.join(root, 'extension');
    fs.mkdirSync(onPath);
    fs.mkdirSync(path.join(extension, 'server'), { recursive: true });
    const cases = [
      // setting, files present, platform, expected
      [' /opt/scenc ', ['bin/scenc', 'extension/server/scenc'], 'linux', { command: '/opt/scenc', from: 'setting' }],
      ['', ['bin/scenc', 'extension/server/scenc'], 'linux', { command: path.join(onPath, 'scenc'), from: 'PATH' }],
      ['', ['extension/server/scenc'], 'linux', { command: path.join(extension, 'server', 'scenc'), from: 'bundled' }],
      ['', ['bin/scenc.exe'], 'win32', { command: path.join(onPath, 'scenc.exe'), from: 'PATH' }],
      ['', ['extension/server/scenc.exe'], 'win32', { command: path.join(extension, 'server', 'scenc.exe'), from: 'bundled' }],
      ['', ['extension/server/scenc.exe'], 'linux', undefined],
      [undefined, [], 'linux', undefined],
    ];
    for (const [setting, files, platform, expected] of cases) {
      for (const f of ['bin/scenc', 'bin/scenc.exe', 'extension/server/scenc', 'extension/server/scenc.exe']) fs.rmSync(path.join(root, f), { force: true });
      for (const f of files) fs.writeFileSync(path.join(root, f), '');
      const env = platform === 'win32' ? { Path: onPath } : { PATH: '/nonexistent:' + onPath };
      assert.deepStrictEqual(resolveServer(setting, extension, env, platform), expected, JSON.stringify([setting, files, platform]));
    }
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});

test('a source\'s scenario comes from the names in its folder', () => {
  const names = ['Val_Mos_linea.txt', 'Val_Mos_IR1-.txt', 'Val_Mos_IR2-.txt', 'Val_linea.txt', 'note.txt'];
  const cases = [
    ['/s/Val_Mos_linea.txt', { dir: '/s', route: 'Val_Mos', train: 'IR1' }],
    ['/s/Val_Mos_IR2-.txt', { dir: '/s', route: 'Val_Mos', train: 'IR2' }],  // the longest route there
    ['/s/Val_linea.txt', { dir: '/s', route: 'Val', train: 'Mos_IR1' }],
    ['/s/Alt_R9-.txt', { dir: '/s', route: 'Alt', train: 'R9' }],  // no line file: up to the last underscore
    ['/s/note.txt', undefined],
    ['/s/Solo-.txt', undefined],
  ];
  for (const [file, expected] of cases) assert.deepStrictEqual(scenarioOf(file, names), expected, file);
  assert.strictEqual(scenarioOf('/t/Sola_linea.txt', ['Sola_linea.txt']), undefined);
});

test('scenc\'s JSON diagnostics become 0-based places in the folder\'s files', () => {
  const json = JSON.stringify([
    { level: 'error', code: 16, file: 'R_T-.txt', line: 9, column: 10, end_line: 9, end_column: 14, message: 'm',
      related: [{ file: 'R_T-.txt', line: 8, column: 1, end_line: 8, end_column: 8, message: 'r' }] },
    { level: 'error', code: 3, file: null, line: null, column: null, end_line: null, end_column: null, message: 'run', related: [] },
  ]);
  const d = fromJson(json, '/s');
  assert.deepStrictEqual(d[0].range, [8, 9, 8, 13]);
  assert.strictEqual(d[0].file, path.resolve('/s', 'R_T-.txt'));
  assert.deepStrictEqual(d[0].related[0].range, [7, 0, 7, 7]);
  assert.strictEqual(d[1].file, undefined);
  assert.deepStrictEqual(d[1].range, [0, 0, 0, 0]);
  assert.throws(() => fromJson('{"a":1}', '/s'));
});

test('the view\'s page frames the served page and hands on its source lines', () => {
  assert.strictEqual(servedUrl('http://127.0.0.1:32811/\nscenc: watching'), 'http://127.0.0.1:32811/');
  assert.strictEqual(servedUrl('scenc: cannot read'), undefined);
  const page = viewHtml('http://127.0.0.1:32811/', 'abc');
  assert.match(page, /frame-src http:\/\/127\.0\.0\.1:32811;/);
  assert.match(page, /<iframe src="http:\/\/127\.0\.0\.1:32811\/"/);
  assert.match(page, /<script nonce="abc">/);
  assert.match(page, /scencSource/);
});
