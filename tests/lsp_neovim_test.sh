#!/usr/bin/env bash
# End to end with a real editor: headless Neovim opens a copy of the
# embedded scenario with `scenc lsp` as its language server, set up by the
# Neovim 0.7 recipe of docs/editors.md as it stands there (only the path of
# `scenc` put in), and runs lsp_neovim_test.lua. A second copy's train file
# is saved as UTF-8; written back from Neovim it must be the original code
# page 1252 bytes again.
# Usage: lsp_neovim_test.sh SCENC
set -euo pipefail
scenc=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$scenc" sources --out "$dir" >/dev/null
mkdir "$dir/utf8"
"$scenc" sources --out "$dir/utf8" >/dev/null
train=$(cd "$dir" && ls -- *-.txt)
line=$(cd "$dir" && ls -- *_linea.txt)
iconv -f CP1252 -t UTF-8 "$dir/$train" >"$dir/utf8/$train"
if cmp -s "$dir/$train" "$dir/utf8/$train"; then
  echo "the embedded train file is ASCII: nothing to save as UTF-8"; exit 1
fi

# The second Lua block of the Neovim section: the 0.7 recipe.
awk '/^## Neovim/ { s = 1; next } /^## / { s = 0 }
     s && /^```lua/ { n++; inside = 1; next } inside && /^```/ { inside = 0; next }
     s && inside && n == 2' "$here/../docs/editors.md" >"$dir/init.lua"
grep -q "{ 'scenc', 'lsp' }" "$dir/init.lua" || { echo "no Neovim 0.7 recipe in docs/editors.md"; cat "$dir/init.lua"; exit 1; }
sed -i "s|{ 'scenc', 'lsp' }|{ '$scenc', 'lsp' }|" "$dir/init.lua"

export SCEN_LSP_REPORT="$dir/report.txt" SCEN_LINE_FILE="$dir/$line" SCEN_UTF8_TRAIN_FILE="$dir/utf8/$train"
status=0
(cd "$dir" && timeout 90 nvim --headless --clean -u "$dir/init.lua" \
  -c "luafile $here/lsp_neovim_test.lua" "$train") </dev/null >"$dir/nvim.out" 2>&1 || status=$?
cat "$dir/report.txt" 2>/dev/null || true
if [[ $status -ne 0 ]] || ! grep -q '^written as cp1252' "$dir/report.txt"; then
  echo "nvim exited with $status"; cat "$dir/nvim.out"
  exit 1
fi
cmp "$dir/$train" "$dir/utf8/$train" || { echo "the UTF-8 train file was not written back as code page 1252"; exit 1; }
