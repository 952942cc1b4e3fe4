#!/usr/bin/env bash
# The Debian package: scripts/package builds it, it holds what a desktop program needs, lintian finds no
# errors. It builds the program once more in Release, so it is not part of the default test run.
# usage: debian_package.sh SOURCE_FOLDER
set -u
source=$1
fail() { echo "FAIL: $*"; exit 1; }

"$source/scripts/package" >/dev/null || fail "scripts/package"
debs=("$source"/build-package/t44ed_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one t44ed_<version>_amd64.deb, found: ${debs[*]}"
deb=${debs[0]}
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/t44ed ./usr/share/t44ed/T44ED.htm ./usr/share/applications/t44ed.desktop \
  ./usr/share/mime/packages/t44ed.xml ./usr/share/icons/hicolor/scalable/apps/t44ed.svg \
  ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/t44ed.png \
  ./usr/share/man/man1/t44ed.1.gz ./usr/share/doc/t44ed/copyright ./usr/share/doc/t44ed/changelog.gz; do
  grep -qxF "$file" <<<"$contents" || fail "missing from the package: $file"
done
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6svg6 libemf2svg1 fonts-liberation2 fonts-wine shared-mime-info \
  desktop-file-utils qt6-translations-l10n; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
lintian --fail-on error "$deb" >"$source/build-package/lintian.txt" 2>&1 ||
  { cat "$source/build-package/lintian.txt"; fail "lintian reports errors"; }
exit 0
