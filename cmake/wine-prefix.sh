#!/usr/bin/env bash
# Makes a fresh Wine prefix for the tests and runs:
#   cmake/wine-prefix.sh PREFIX HOME
# PREFIX (which must not exist) becomes a copy of a template prefix, kept per
# Wine in ${XDG_CACHE_HOME:-$HOME/.cache}/patch-wine/templates and booted once
# (again when Wine changes). A booted prefix takes 0.7 to 1.3 GB, nearly all
# of it Wine's own programs and libraries, so those are hard links to the
# template's; every other file is the prefix's own, and the user's folders
# link to HOME. The folders must share a file system for the links, else the
# prefix is a whole copy.
# wine64 by default; PATCH_WINE and PATCH_WINESERVER name another Wine, and
# PATCH_WINE_INF its wine.inf (scripts/win32-wine run sets them).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: wine-prefix.sh PREFIX HOME" >&2; exit 2; }
prefix=$1 home=$2
wine=${PATCH_WINE:-/usr/lib/wine/wine64} wineserver=${PATCH_WINESERVER:-/usr/lib/wine/wineserver}
inf=${PATCH_WINE_INF:-/usr/share/wine/wine.inf}
cache=${XDG_CACHE_HOME:-}
[[ $cache = /* ]] || cache=$HOME/.cache
templates=$cache/patch-wine/templates
[ ! -e "$prefix" ] || { echo "wine-prefix.sh: $prefix exists already" >&2; exit 1; }

# One template for each Wine (its command's name and its wine.inf), booted
# anew when the wine.inf changes, as Wine itself updates a prefix then.
id=$(printf '%s\n' "${wine##*/}" "$inf" | sha1sum | cut -c1-12)
template=$templates/$id
version=$(stat -c %Y "$inf")

boot() {  # the template, booted with nothing of the caller's locale or display
  local attempt
  for attempt in 1 2; do
    rm -rf "$template"
    mkdir -p "$template/home"
    if env -u DISPLAY -u LC_ALL -u LANGUAGE LANG=C.UTF-8 HOME="$template/home" WINEPREFIX="$template/prefix" \
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i >/dev/null 2>&1; then
      WINEPREFIX="$template/prefix" "$wineserver" -w
      echo "$version" >"$template/version"
      return 0
    fi
    WINEPREFIX="$template/prefix" "$wineserver" -k 2>/dev/null || true
  done
  echo "wine-prefix.sh: booting a Wine prefix in $template failed twice" >&2
  return 1
}

# Wine's programs and libraries, which nothing writes: every other file (the
# registry, the .ini files, the users' folders) may be written in place, which
# through a link would change the template and every prefix made from it.
shared='.*\.\(dll\|exe\|nls\|sys\|drv\|ocx\|cpl\|acm\|tlb\|ax\|com\|ds\|msstyles\|icm\)'

clone() {
  local made=$prefix.new-$$ file link target
  rm -rf "$made"
  mkdir -p "$(dirname "$prefix")" "$home"
  if ! cp -al "$template/prefix" "$made" 2>/dev/null; then
    rm -rf "$made"
    cp -a "$template/prefix" "$made"
  fi
  while IFS= read -r -d '' file; do
    cp -p --remove-destination "$template/prefix${file#"$made"}" "$file"
  done < <(find "$made" -type f ! -iregex "$shared" -print0)
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    case $target in "$template/home"*) ln -sfn "$home${target#"$template/home"}" "$link" ;; esac
  done < <(find "$made/drive_c/users" -type l -print0)
  mv "$made" "$prefix"
}

mkdir -p "$templates"
{
  flock 9
  [ "$(cat "$template/version" 2>/dev/null)" = "$version" ] || boot
  clone
} 9>"$template.lock"
