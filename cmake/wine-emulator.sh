#!/usr/bin/env bash
# Runs a Windows test program under Wine in the prefix of its test, below
# PATCH_WINE_ROOT (outside the build tree), so tests never touch the user's
# Wine set-up or home folder. The prefix is made at the test's first run, by
# cmake/wine-prefix.sh.
# wine64 by default; PATCH_WINE and PATCH_WINESERVER name another Wine (32-bit
# Wine, as scripts/win32-wine run sets them).
set -eu
: "${PATCH_WINE_ROOT:?}"
prefix=$PATCH_WINE_ROOT/prefix
wine=${PATCH_WINE:-/usr/lib/wine/wine64} wineserver=${PATCH_WINESERVER:-/usr/lib/wine/wineserver}
# The prefix runs headless: Wine's null graphics driver makes real windows and
# message boxes that need no display, so window tests run without X. A prefix
# whose making failed is never marked ready: the next run makes it again.
ready="$prefix/.patch-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$PATCH_WINE_ROOT"
  flock "$PATCH_WINE_ROOT/.boot" sh -c '[ -f "$0" ] && exit 0
  rm -rf "$1" && "$2" "$1" "$3" &&
    WINEPREFIX="$1" HOME="$3" WINEDEBUG=-all "$4" reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f >/dev/null 2>&1
  ok=$?
  WINEPREFIX="$1" "$5" -w
  [ $ok -eq 0 ] && touch "$0"' \
    "$ready" "$prefix" "$(dirname "$0")/wine-prefix.sh" "$PATCH_WINE_ROOT/home" "$wine" "$wineserver"
fi
export WINEPREFIX="$prefix" HOME="$PATCH_WINE_ROOT/home"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
exec "$wine" "$@"
