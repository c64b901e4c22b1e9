# Shared by scripts/run and scripts/test. Sourced, not run.

TOLVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the desktop program need.
TOLVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libfltk1.3-dev libxcursor-dev libxinerama-dev libxft-dev libxrender-dev libxfixes-dev libxext-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2
  libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  xvfb xdotool xclip x11-utils xauth
  g++-mingw-w64-x86-64-posix
)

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
build_preset() {
  local preset="$1"
  (cd "$TOLVANE_ROOT" &&
    { [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null; } &&
    cmake --build --preset "$preset")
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
