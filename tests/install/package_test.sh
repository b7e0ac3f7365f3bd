#!/bin/sh
# Makes the Debian package of the build with cpack and checks it: its dependencies were computed
# and it holds the programs, the shipped holidays and the desktop entry. Skipped (status 77) where
# cpack cannot make a .deb.
#   package_test.sh CPACK BUILD_DIR OUT_DIR APP_ID
set -eu
CPACK=$1 BUILD=$2 OUT=$3 APP_ID=$4

fail() { echo "package test: $*" >&2; exit 1; }

missing=""
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "package test: skipped, no$missing here (Debian: apt-get install dpkg-dev file)"
  exit 77
fi

rm -rf "$OUT"
mkdir -p "$OUT"
(cd "$BUILD" && "$CPACK" -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) ||
  { cat "$OUT/cpack.log" >&2; fail "cpack -G DEB failed"; }
set -- "$OUT"/*.deb
[ -f "$1" ] || fail "cpack made no .deb"
deb=$1

info=$(dpkg-deb --info "$deb")
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for library in libc6 libstdc++6 libqt6widgets6 libqt6svg6 libicu qt6-translations-l10n; do
  case $depends in
    *"$library"*) ;;
    *) fail "Depends lacks $library: $depends" ;;
  esac
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/holiday-editor ./usr/bin/holidef ./usr/share/holiday-editor/Holiday.def \
  "./usr/share/applications/$APP_ID.desktop" "./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
  "./usr/share/metainfo/$APP_ID.metainfo.xml"; do
  echo "$contents" | grep -qxF "$file" || fail "the package lacks $file"
done
# The reminders at login are each user's choice (holidef remind --autostart on): the package
# starts nothing by itself.
if echo "$contents" | grep -q "/autostart/"; then
  fail "the package ships an autostart entry: $(echo "$contents" | grep "/autostart/")"
fi
echo "package test: passed ($deb)"
echo "$info" | sed -n 's/^ \(Package\|Version\|Depends\|Recommends\|Installed-Size\):/\1:/p'
