#!/usr/bin/env bash
# The extension's tests, without VS Code: the grammar's table and the
# extension's pieces (node --test; its commands run SCENC), then the
# manifest through `vsce package` on a copy of the extension, and what the
# package holds. Skipped (77) when the npm packages are not installed
# (`make vscode-deps`, which `make test` runs).
# Usage: test.sh SCENC
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scenc=$(realpath "$1")
if [[ ! -d $here/node_modules/vscode-textmate || ! -d $here/node_modules/@vscode/vsce ]]; then
  echo "no npm packages in editors/vscode (make vscode-deps): skipped"; exit 77
fi
(cd "$here" && SCENC=$scenc node --test test/*.test.js)

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
tar -C "$here" --exclude=./node_modules --exclude=./dist --exclude=./server --exclude='./*.vsix' -cf - . | tar -C "$dir" -xf -
ln -s "$here/node_modules" "$dir/node_modules"
cp "$here/../../LICENSE" "$dir/LICENSE"
(cd "$dir" && npm run --silent bundle >/dev/null &&
  node_modules/.bin/vsce package --no-dependencies --allow-missing-repository -o "$dir/out.vsix" >"$dir/vsce.out" 2>&1) ||
  { cat "$dir/vsce.out"; exit 1; }
listing=$(unzip -Z1 "$dir/out.vsix")
for f in extension/package.json extension/dist/extension.js extension/syntaxes/scen.tmLanguage.json \
         extension/language-configuration.json extension/LICENSE.txt; do
  grep -qx "$f" <<<"$listing" || { echo "the package lacks $f:"; echo "$listing"; exit 1; }
done
if grep -E '^extension/(src|test|node_modules)/' <<<"$listing"; then echo "the package holds sources or modules"; exit 1; fi
echo "packaged: $(wc -l <<<"$listing") files"
