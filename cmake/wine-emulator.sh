#!/usr/bin/env bash
# Runs a Windows test program under wine64 in the prefix of its test, below
# PATCH_WINE_ROOT (outside the build tree), so tests never touch the user's
# Wine set-up or home folder. The prefix is made at the test's first run.
set -eu
: "${PATCH_WINE_ROOT:?}"
export WINEPREFIX="$PATCH_WINE_ROOT/prefix" HOME="$PATCH_WINE_ROOT/home"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix runs headless: Wine's null graphics driver makes real windows and
# message boxes that need no display, so window tests run without X.
ready="$WINEPREFIX/.patch-headless"
if [ ! -f "$ready" ]; then
  mkdir -p "$HOME"
  # A prefix whose boot failed is never marked ready: it is removed and booted
  # once more, and a second failure fails this test rather than every later one.
  flock "$PATCH_WINE_ROOT/.boot" sh -c '[ -f "$0" ] && exit 0
  for attempt in 1 2; do
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 &&
      /usr/lib/wine/wine64 reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f >/dev/null 2>&1
    ok=$?
    /usr/lib/wine/wineserver -w
    [ $ok -eq 0 ] && { touch "$0"; exit 0; }
    rm -rf "$WINEPREFIX"
  done; exit 1' "$ready"
fi
exec /usr/lib/wine/wine64 "$@"
