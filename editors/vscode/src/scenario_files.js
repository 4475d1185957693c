// The scenario a source belongs to, as scenc pairs them: `<route>_linea.txt`
// and `<route>_<train>-.txt` in one folder; and the JSON diagnostics of
// `scenc check` and `scenc compile` as places in those files.
'use strict';

const path = require('path');

const LINE_END = '_linea.txt';
const TRAIN_END = '-.txt';

// `names`: the files of the folder. Returns { dir, route, train } or
// undefined for a file that is neither, or a line file with no train file.
function scenarioOf(file, names) {
  const dir = path.dirname(file);
  const base = path.basename(file);
  const sorted = [...names].sort();
  if (base.endsWith(LINE_END)) {
    const route = base.slice(0, -LINE_END.length);
    const train = sorted.find((n) => n.startsWith(route + '_') && n.endsWith(TRAIN_END) && n.length > route.length + 1 + TRAIN_END.length);
    if (!train) return undefined;
    return { dir, route, train: train.slice(route.length + 1, -TRAIN_END.length) };
  }
  if (base.endsWith(TRAIN_END)) {
    // The longest route whose line file is there; else the name up to its last underscore.
    const stem = base.slice(0, -TRAIN_END.length);
    let best;
    for (const n of sorted) {
      if (!n.endsWith(LINE_END)) continue;
      const route = n.slice(0, -LINE_END.length);
      if (stem.startsWith(route + '_') && stem.length > route.length + 1 && (!best || route.length > best.length)) best = route;
    }
    if (best === undefined) {
      const cut = stem.lastIndexOf('_');
      if (cut <= 0) return undefined;
      best = stem.slice(0, cut);
    }
    return { dir, route: best, train: stem.slice(best.length + 1) };
  }
  return undefined;
}

// The arguments of `scenc check` / `scenc compile` for a scenario, run in
// its folder.
function commandArguments(command, scenario) {
  return [command, '--route', scenario.route, '--train', scenario.train, '--diagnostics-format', 'json'];
}

// scenc's JSON array as { file, range: [line, column, endLine, endColumn]
// (0-based, the end past the last character), severity, code, message,
// related }; a diagnostic with no file is the run's own (file undefined).
function fromJson(text, dir) {
  const items = JSON.parse(text);
  if (!Array.isArray(items)) throw new Error('not a JSON array');
  const place = (d) => {
    if (d.line === null || d.line === undefined) return [0, 0, 0, 0];
    return [d.line - 1, Math.max(d.column - 1, 0), Math.max((d.end_line || d.line) - 1, 0), Math.max((d.end_column || d.column) - 1, 0)];
  };
  return items.map((d) => ({
    file: d.file ? path.resolve(dir, d.file) : undefined,
    range: place(d),
    severity: d.level,
    code: d.code,
    message: d.message,
    related: (d.related || []).map((r) => ({ file: r.file ? path.resolve(dir, r.file) : undefined, range: place(r), message: r.message })),
  }));
}

module.exports = { scenarioOf, commandArguments, fromJson };
