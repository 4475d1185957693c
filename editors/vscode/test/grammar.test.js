// The grammar's scopes on a table of lines, tokenized as VS Code does it
// (vscode-textmate with the Oniguruma regular expressions).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({ createOnigScanner: (p) => new oniguruma.OnigScanner(p), createOnigString: (s) => new oniguruma.OnigString(s) }),
    loadGrammar: async () =>
      vsctm.parseRawGrammar(fs.readFileSync(path.join(__dirname, '..', 'syntaxes', 'scen.tmLanguage.json'), 'utf8'), 'scen.tmLanguage.json'),
  });
  return registry.loadGrammar('source.scen');
}

// The innermost scope of each token that has one beyond the file's own, as
// "text=scope", blanks and separators left out.
function scopes(grammar, line) {
  const { tokens } = grammar.tokenizeLine(line, vsctm.INITIAL);
  const out = [];
  for (const t of tokens) {
    const text = line.slice(t.startIndex, t.endIndex).trim();
    const scope = t.scopes[t.scopes.length - 1];
    if (!text || scope === 'source.scen' || scope.startsWith('punctuation.')) continue;
    out.push(text + '=' + scope.replace(/\.scen$/, ''));
  }
  return out;
}

test('each part of a line gets its scope', async () => {
  const grammar = await loadGrammar();
  const cases = [
    ['[segnali]', ['[segnali]=entity.name.section']],
    ['  [Generale]', ['[Generale]=entity.name.section']],
    ['segnale,    1350,   1, 4', ['segnale=keyword.other', '1350=constant.numeric', '1=constant.numeric', '4=constant.numeric']],
    ['SEGNALE, -20', ['SEGNALE=keyword.other', '-20=constant.numeric']],
    ['lunghezza percorso,    20000', ['lunghezza percorso=keyword.other', '20000=constant.numeric']],
    ['curvas4,  2000,  400', ['curvas4=keyword.other', '2000=constant.numeric', '400=constant.numeric']],
    ['stazione, 6000, 22, Dolcè', ['stazione=keyword.other', '6000=constant.numeric', '22=constant.numeric', 'Dolcè=string.unquoted']],
    ['stazione, 0, 12, Valle Alta', ['stazione=keyword.other', '0=constant.numeric', '12=constant.numeric', 'Valle Alta=string.unquoted']],
    ['cartello_indicatore,  1150,   (FINE ZONA   )(CADUTA MASSI)',
      ['cartello_indicatore=keyword.other', '1150=constant.numeric', '(FINE ZONA   )=string.quoted.other', '(CADUTA MASSI)=string.quoted.other']],
    ['orologio,    8               10            0', ['orologio=keyword.other', '8=constant.numeric', '10=constant.numeric', '0=constant.numeric']],
    // A field with a dash where a keyword is expected is a comment.
    ['-- segnali della tratta', ['-- segnali della tratta=comment.line']],
    ['nota - rivedere, 12', ['nota - rivedere=comment.line']],
    // A field that is no keyword stays plain.
    ['segnal, 1350', []],
  ];
  for (const [line, expected] of cases) assert.deepStrictEqual(scopes(grammar, line), expected, line);
});
