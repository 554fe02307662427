#!/usr/bin/env bash
# The Windows packages of the command line, from a cross build: the zip holds
# the program and its README; the NSIS installer installs silently under Wine
# and the installed program starts and tells its version.
#   tests/package/windows_package_test.sh BUILD-WIN-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(Chanforge VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
rm -rf "$build/packages"
(cd "$build" && cpack -G "ZIP;NSIS" >/dev/null)
zip=$build/packages/chanforge-cli-$version-win64.zip
installer=$build/packages/chanforge-cli-$version-win64.exe

listing=$(unzip -Z1 "$zip")
for f in chanforge-cli.exe README.txt; do
  grep -qx "chanforge-cli-$version-win64/$f" <<<"$listing" || {
    echo "missing in the zip: $f" >&2
    echo "$listing" >&2
    exit 1
  }
done

# A prefix of its own, so the installation leaves the test prefix alone.
export WINEPREFIX=$build/wine-package
rm -rf "$WINEPREFIX"
"$top/scripts/wine-run.sh" "$installer" /S '/D=C:\Chanforge'
installed=$WINEPREFIX/drive_c/Chanforge/chanforge-cli.exe
[ -f "$installed" ] || { echo "the installer put no chanforge-cli.exe in C:\\Chanforge" >&2; exit 1; }
out=$("$top/scripts/wine-run.sh" 'C:\Chanforge\chanforge-cli.exe' --version | tr -d '\r')
[ "$out" = "chanforge-cli $version" ] || { echo "installed program says: $out" >&2; exit 1; }
echo "zip and installer of chanforge-cli $version: ok"
# Wine's server outlives the program by a few seconds and would write the
# prefix's registry back into the removed folder.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
"${wine%/*}/wineserver" -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
