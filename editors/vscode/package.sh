#!/usr/bin/env bash
# Packages the extension (already bundled into dist/ by `npm run bundle`):
# one .vsix for every platform, which runs the scenc it finds (the setting,
# PATH), and one for each platform whose scenc this project has built,
# carrying that scenc in server/.
#   package.sh OUT_DIR [LINUX_SCENC] [WINDOWS_SCENC_EXE]
# A platform whose scenc is not given, or not there, gets no package of its
# own (said on standard output).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1 linux=${2:-} windows=${3:-}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Paths as given, from where this was called.
[[ -z $linux ]] || linux=$(realpath -m -- "$linux")
[[ -z $windows ]] || windows=$(realpath -m -- "$windows")
cd "$here"
version=$(node -p "require('./package.json').version")
cp ../../LICENSE LICENSE
trap 'rm -rf "$here/server" "$here/LICENSE"' EXIT

vsce=(node_modules/.bin/vsce package --no-dependencies --allow-missing-repository)
rm -rf server
"${vsce[@]}" -o "$out/scenc-$version.vsix"
for target in linux-x64 win32-x64; do
  if [[ $target == linux-x64 ]]; then exe=$linux name=scenc; else exe=$windows name=scenc.exe; fi
  if [[ -z $exe || ! -f $exe ]]; then
    echo "no scenc for $target${exe:+ at $exe}: no $target package"
    continue
  fi
  rm -rf server && mkdir server
  cp "$exe" "server/$name"
  chmod +x "server/$name"
  # Without its debugging information (a RelWithDebInfo build's is most of it).
  strip_tool=strip
  [[ $target == win32-x64 ]] && strip_tool=x86_64-w64-mingw32-strip
  if command -v "$strip_tool" >/dev/null; then "$strip_tool" "server/$name"; fi
  "${vsce[@]}" --target "$target" -o "$out/scenc-$target-$version.vsix"
done
