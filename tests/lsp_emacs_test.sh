#!/usr/bin/env bash
# End to end with a second editor: Emacs in batch mode, eglot as its
# language client, set up by the Emacs block of docs/editors.md as it
# stands there (only the path of `scenc` put in), runs lsp_emacs_test.el on
# a copy of the embedded scenario.
# Usage: lsp_emacs_test.sh SCENC
set -euo pipefail
scenc=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$scenc" sources --out "$dir" >/dev/null

awk '/^## Emacs/ { s = 1; next } /^## / { s = 0 }
     s && /^```elisp/ { inside = 1; next } inside && /^```/ { exit }
     s && inside' "$here/../docs/editors.md" >"$dir/init.el"
grep -q '("scenc" "lsp")' "$dir/init.el" || { echo "no Emacs set-up in docs/editors.md"; cat "$dir/init.el"; exit 1; }
sed -i "s|(\"scenc\" \"lsp\")|(\"$scenc\" \"lsp\")|" "$dir/init.el"

export SCEN_LSP_REPORT="$dir/report.txt" HOME="$dir"
export SCEN_TRAIN_FILE=$(ls "$dir"/*-.txt) SCEN_LINE_FILE=$(ls "$dir"/*_linea.txt)
status=0
(cd "$dir" && timeout 120 emacs --batch -l "$dir/init.el" -l "$here/lsp_emacs_test.el") </dev/null >"$dir/emacs.out" 2>&1 || status=$?
cat "$dir/report.txt" 2>/dev/null || true
if [[ $status -ne 0 ]] || ! grep -q '^fixed' "$dir/report.txt"; then
  echo "emacs exited with $status"; cat "$dir/emacs.out"
  exit 1
fi
