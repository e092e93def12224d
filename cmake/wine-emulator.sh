#!/usr/bin/env bash
# Runs a Windows test program under Wine in the prefix of its test, below
# PATCH_WINE_ROOT (outside the build tree), so tests never touch the user's
# Wine set-up or home folder. The prefix is made at the test's first run.
# wine64 by default; PATCH_WINE and PATCH_WINESERVER name another Wine (32-bit
# Wine, as scripts/win32-wine run sets them).
set -eu
: "${PATCH_WINE_ROOT:?}"
export WINEPREFIX="$PATCH_WINE_ROOT/prefix" HOME="$PATCH_WINE_ROOT/home"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
wine=${PATCH_WINE:-/usr/lib/wine/wine64} wineserver=${PATCH_WINESERVER:-/usr/lib/wine/wineserver}
# The prefix runs headless: Wine's null graphics driver makes real windows and
# message boxes that need no display, so window tests run without X.
ready="$WINEPREFIX/.patch-headless"
if [ ! -f "$ready" ]; then
  mkdir -p "$HOME"
  # A prefix whose boot failed is never marked ready: it is removed and booted
  # once more, and a second failure fails this test rather than every later one.
  flock "$PATCH_WINE_ROOT/.boot" sh -c '[ -f "$0" ] && exit 0
  for attempt in 1 2; do
    "$1" wineboot -i >/dev/null 2>&1 &&
      "$1" reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f >/dev/null 2>&1
    ok=$?
    "$2" -w
    [ $ok -eq 0 ] && { touch "$0"; exit 0; }
    rm -rf "$WINEPREFIX"
  done; exit 1' "$ready" "$wine" "$wineserver"
fi
exec "$wine" "$@"
