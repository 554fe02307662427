#!/usr/bin/env bash
# Builds the Debian package from this build tree, unpacks it into a scratch
# root and checks that what it holds installs and starts: the programs, the
# menu entry, the metadata, the icons, the help and the man pages.
# usage: deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
fail() { echo "FAIL: $*"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libc6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || fail "package does not depend on $lib"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for f in bin/chanforge bin/chanforge-cli bin/chanforge-boxsim \
         share/applications/org.chanforge.Chanforge.desktop \
         share/metainfo/org.chanforge.Chanforge.metainfo.xml \
         share/mime/packages/chanforge.xml \
         share/icons/hicolor/scalable/apps/chanforge.svg \
         share/icons/hicolor/48x48/apps/chanforge.png \
         share/icons/hicolor/256x256/apps/chanforge.png \
         share/chanforge/help/en/index.html share/chanforge/help/de/index.html \
         share/man/man1/chanforge.1 share/man/man1/chanforge-cli.1 share/man/man1/chanforge-boxsim.1; do
  [ -e "$usr/$f" ] || fail "missing $f"
done

# Each program's output is taken whole before it is searched: "grep -q" stops
# reading at the first match, and under pipefail the writer's SIGPIPE would
# fail the check at random.
out=$("$usr/bin/chanforge-cli" --help) || fail "chanforge-cli --help exits with $?"
grep -q "^Usage: chanforge-cli" <<<"$out" || fail "chanforge-cli --help"
out=$(QT_QPA_PLATFORM=offscreen "$usr/bin/chanforge" --version) || fail "chanforge --version exits with $?"
grep -q "[0-9]\.[0-9]" <<<"$out" || fail "chanforge --version"
out=$("$usr/bin/chanforge-boxsim" --help) || fail "chanforge-boxsim --help exits with $?"
grep -q "^Usage: chanforge-boxsim" <<<"$out" || fail "chanforge-boxsim --help"

# The man pages carry the programs' own option texts and are valid troff.
grep -q "settings-file" "$usr/share/man/man1/chanforge.1" || fail "chanforge.1 lacks the options"
grep -q "^  info FILE" "$usr/share/man/man1/chanforge-cli.1" || fail "chanforge-cli.1 lacks the verbs"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/chanforge-cli.1" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man page warnings: $warnings"
fi

# The menu entry starts the editor: its Exec line, with the program found in
# the scratch root, shows the demo window and saves a picture of it.
exec_line=$(sed -n 's/^Exec=//p' "$usr/share/applications/org.chanforge.Chanforge.desktop")
program=${exec_line%% *}
[ -x "$usr/bin/$program" ] || fail "menu entry runs $program, which the package lacks"
printf '[Settings]\nBoxType=1\n' >"$scratch/settings.ini"
QT_QPA_PLATFORM=offscreen timeout 60 "$usr/bin/$program" --demo --settings-file "$scratch/settings.ini" \
  --screenshot "$scratch/window.png" || fail "the editor did not start from the menu entry"
[ -s "$scratch/window.png" ] || fail "the editor showed no window"

desktop-file-validate "$usr/share/applications/org.chanforge.Chanforge.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/org.chanforge.Chanforge.metainfo.xml"
echo "package ok: $(basename "$deb")"
