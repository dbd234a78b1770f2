#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks what a desktop needs (entry, icons of the
# right sizes, metainfo) and runs the installed game headless, which must take its content
# from the prefix rather than from the source tree.
#   install_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/citrus-brawl share/citrus-brawl/scenes/Level.json share/citrus-brawl/controllers/gamecontrollerdb.txt \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "the metainfo does not validate"
grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"

"$prefix/bin/citrus-brawl" --version | grep -q "^citrus-brawl $version\$" || fail "--version does not say $version"
log=$(env -u CITRUS_CONTENT_DIR "$prefix/bin/citrus-brawl" --headless --frames 30 --data-dir "$prefix/data" 2>&1) \
  || fail "the installed game failed: $log"
grep -qF "content from $prefix/share/citrus-brawl" <<<"$log" || fail "the installed game did not use the installed content: $log"
echo "installed into $prefix and ran"
