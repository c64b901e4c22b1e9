# Shared by scripts/run and scripts/test. Sourced, not run.

TOLVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the desktop program need.
TOLVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld
  libfltk1.3-dev libxcursor-dev libxinerama-dev libxft-dev libxrender-dev libxfixes-dev libxext-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2
  libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  xvfb xdotool xclip x11-utils xauth
  g++-mingw-w64-x86-64-posix
)

# What the Windows programs need besides: the 32-bit compiler, Wine for the
# 64-bit tests (the 32-bit build is checked, not run), Wine's own fonts,
# xwd for the GUI test's screenshots, and liberation2 from the list above.
TOLVANE_WIN_PACKAGES=(g++-mingw-w64-i686-posix wine64 fonts-wine x11-apps curl)

say() { printf 'tolvane: %s\n' "$*" >&2; }

# Installs what is missing (as root), or names it and stops.
ensure_packages() {
  local missing=() p
  for p in "${TOLVANE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    say "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
      { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; } ||
      { say "could not install: ${missing[*]}"; return 1; }
  else
    say "these Debian packages are missing; install them as root and run again:"
    say "  apt-get install ${missing[*]}"
    return 1
  fi
}

# Configures (once) and builds a preset.
# Configures a preset once and builds it: everything, or the targets named
# after it.
build_preset() {
  local preset="$1"
  shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  (cd "$TOLVANE_ROOT" &&
    { [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null; } &&
    cmake --build --preset "$preset" "${targets[@]}")
}

# Starts Xvfb on a free display; sets XVFB_PID and DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null
  done
  say "could not start Xvfb"
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
}

# The Windows tests' Wine prefix, made once under the Windows cache (Wine's
# fonts and the Liberation fonts in its Fonts folder; Wine's X11 driver set
# to unmanaged windows, so message boxes need no window manager). Exports
# WINEPREFIX and friends; the caller starts and ends the wineserver.
use_wine_prefix() {
  export WINEPREFIX="${TOLVANE_WIN_CACHE:-$HOME/.cache/tolvane-win}/wine-prefix"
  export WINEDEBUG=-all
  # No Mono or Gecko installers on the first start: nothing here needs them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  case ":$PATH:" in *:/usr/lib/wine:*) ;; *) PATH="/usr/lib/wine:$PATH" ;; esac
  [ -f "$WINEPREFIX/.tolvane-ready" ] && return 0
  say "making the Wine prefix $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wine64 wineboot -i >/dev/null 2>&1 || { say "wineboot failed"; return 1; }
  wineserver -w
  wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    { say "cannot set Wine's X11 driver to unmanaged windows"; return 1; }
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/* "$fonts/" 2>/dev/null
  cp /usr/share/fonts/truetype/liberation2/*.ttf "$fonts/" 2>/dev/null
  wineserver -w
  touch "$WINEPREFIX/.tolvane-ready"
}

# One long-lived wineserver for the prefix (-p), so that test programs do
# not each start one. A server still running - one left by making the
# prefix, which -w has been seen not to wait for - is ended first;
# `wineserver -p` answers 2 when one runs, which still leaves a server to use.
start_wineserver() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  wineserver -p && return 0
  [ $? -eq 2 ]
}
