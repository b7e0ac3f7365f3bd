#!/bin/sh
# Installs the build into a fresh prefix and checks what a desktop needs from it: the files in
# their places, the desktop entry and the AppStream metainfo valid, and the installed holidef
# finding the shipped holidays with no Holiday.def beside it, also after the prefix moved.
#   install_test.sh CMAKE BUILD_DIR PREFIX BINDIR DATADIR APP_ID WITH_UI
# BINDIR and DATADIR are the GNUInstallDirs folders relative to the prefix; WITH_UI is ON or OFF.
set -eu
CMAKE=$1 BUILD=$2 PREFIX=$3 BINDIR=$4 DATADIR=$5 APP_ID=$6 WITH_UI=$7

fail() { echo "install test: $*" >&2; exit 1; }

rm -rf "$PREFIX" "$PREFIX.moved"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"

expected="$BINDIR/holidef $DATADIR/holiday-editor/Holiday.def"
if [ "$WITH_UI" = ON ]; then
  expected="$expected $BINDIR/holiday-editor $DATADIR/applications/$APP_ID.desktop
    $DATADIR/icons/hicolor/scalable/apps/$APP_ID.svg $DATADIR/metainfo/$APP_ID.metainfo.xml"
fi
for file in $expected; do
  [ -f "$PREFIX/$file" ] || fail "missing $file"
done
[ ! -e "$PREFIX/$BINDIR/Holiday.def" ] || fail "Holiday.def was installed beside the programs"

# 2024-05-06 is the substitute holiday for Children's Day (a Sunday): only the shipped
# Holiday.def knows it. Run from another folder, with the prefix where it was installed and
# again after moving it.
check_days() {
  out=$(cd / && "$1/$BINDIR/holidef" days 2024-05-06 2024-05-06) || fail "holidef days failed"
  case $out in
    *'"holiday":true,"events":[{"name":"振替休日"'*) ;;
    *) fail "the installed holidef did not find the shipped holidays: $out" ;;
  esac
}
check_days "$PREFIX"
mv "$PREFIX" "$PREFIX.moved"
check_days "$PREFIX.moved"
mv "$PREFIX.moved" "$PREFIX"

[ "$WITH_UI" = ON ] || exit 0

# The installed editor keeps the user's files in the user's folders, even though it could write
# into its own folder here: the settings in XDG_CONFIG_HOME, the data folder made in XDG_DATA_HOME.
home="$PREFIX.home"
rm -rf "$home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen \
  "$PREFIX/$BINDIR/holiday-editor" >"$home/editor.log" 2>&1 &
editor=$!
waited=0
while [ ! -d "$home/data/holiday-editor" ] && [ $waited -lt 300 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
sleep 1
kill -TERM "$editor" 2>/dev/null || true
wait "$editor" || fail "the installed editor did not end cleanly on SIGTERM: $(cat "$home/editor.log")"
[ -d "$home/data/holiday-editor" ] || fail "the installed editor made no data folder in XDG_DATA_HOME"
[ -f "$home/config/holiday-editor/holiday-editor.ini" ] ||
  fail "the installed editor wrote no settings to XDG_CONFIG_HOME"
[ ! -e "$PREFIX/$BINDIR/holiday-editor.ini" ] || fail "the installed editor wrote its settings beside itself"
rm -rf "$home"
missing=""
command -v desktop-file-validate >/dev/null || missing="$missing desktop-file-utils"
command -v appstreamcli >/dev/null || missing="$missing appstream"
if [ -n "$missing" ]; then
  echo "install test: installed files checked; validators not checked, install$missing (scripts/setup)"
  exit 77
fi
desktop-file-validate "$PREFIX/$DATADIR/applications/$APP_ID.desktop" ||
  fail "desktop-file-validate found faults"
appstreamcli validate --no-net "$PREFIX/$DATADIR/metainfo/$APP_ID.metainfo.xml" ||
  fail "appstreamcli validate found faults"
echo "install test: passed ($PREFIX)"
