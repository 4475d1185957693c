// The `scenc` the extension runs: the one the setting names, else the one
// on PATH, else the copy shipped inside a platform's package (server/).
'use strict';

const fs = require('fs');
const path = require('path');

function executableName(platform) {
  return platform === 'win32' ? 'scenc.exe' : 'scenc';
}

function isFile(p) {
  try {
    return fs.statSync(p).isFile();
  } catch {
    return false;
  }
}

// The first PATH entry holding the program; on Windows the names PATHEXT
// adds are tried as well.
function onPath(name, env, platform) {
  const dirs = (env.PATH || env.Path || '').split(platform === 'win32' ? ';' : ':').filter((d) => d);
  const names = platform === 'win32' ? [name, name.replace(/\.exe$/i, '') + '.exe'] : [name];
  for (const d of dirs) for (const n of names) if (isFile(path.join(d, n))) return path.join(d, n);
  return undefined;
}

// `setting`: the `scenc.path` setting; `extensionDir`: where the extension
// is installed. Returns { command, from } with `from` one of "setting",
// "PATH", "bundled", or undefined when there is none.
function resolveServer(setting, extensionDir, env = process.env, platform = process.platform) {
  if (setting && setting.trim()) return { command: setting.trim(), from: 'setting' };
  const found = onPath(executableName(platform), env, platform);
  if (found) return { command: found, from: 'PATH' };
  const bundled = path.join(extensionDir, 'server', executableName(platform));
  if (isFile(bundled)) return { command: bundled, from: 'bundled' };
  return undefined;
}

module.exports = { resolveServer, executableName };
