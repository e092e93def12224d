#!/usr/bin/env bash
# Runs a Windows test program under wine64 in the build's own throwaway prefix,
# so tests never touch the user's Wine set-up or home folder.
set -eu
: "${PATCH_WINE_ROOT:?}"
export WINEPREFIX="$PATCH_WINE_ROOT/prefix" HOME="$PATCH_WINE_ROOT/home"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$HOME"
  flock "$PATCH_WINE_ROOT/.boot" sh -c '[ -f "$WINEPREFIX/system.reg" ] || { /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1; wineserver -w; }'
fi
exec /usr/lib/wine/wine64 "$@"
