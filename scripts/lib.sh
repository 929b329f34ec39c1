# Shared by scripts/run and scripts/test: builds and the Wine environment.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${TULMA_BUILD_ROOT:-$root/build}
jobs=${TULMA_JOBS:-$(nproc)}
# scripts/test turns this on: a warning fails the build there. Unset, a build
# keeps what its tree was configured with, so scripts/run after scripts/test
# does not rebuild everything for a flag.
werror=()
[ -n "${TULMA_WARNINGS_AS_ERRORS:-}" ] && werror=(-DTULMA_WARNINGS_AS_ERRORS="$TULMA_WARNINGS_AS_ERRORS")

build_native() {
  cmake -S "$root" -B "$build_root/native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${werror[@]}" >/dev/null
  cmake --build "$build_root/native" -j "$jobs"
}

# Every C++ source in the repository's clang-format layout; names the files
# that are not and fails, so a layout change never hides in a later diff.
check_format() {
  local files=() unformatted=() f
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git -C "$root" ls-files -- '*.cpp' '*.h' '*.inc')
  else
    mapfile -t files < <(cd "$root" && find src tests bench tools -name '*.cpp' -o -name '*.h' -o -name '*.inc')
  fi
  for f in "${files[@]}"; do
    [ -e "$root/$f" ] || continue
    clang-format --dry-run -Werror "$root/$f" >/dev/null 2>&1 || unformatted+=("$f")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "test: not in the .clang-format layout (clang-format -i them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    return 1
  fi
}

# Arguments go to the build, e.g. --target TulmaCalendar for the program alone.
build_win() {
  cmake -S "$root" -B "$build_root/win64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    "${werror[@]}" >/dev/null
  cmake --build "$build_root/win64" -j "$jobs" "$@"
}

# A virtual X display and a fresh Wine prefix with a persistent wineserver,
# so each test process starts quickly. Cleaned up on exit.
start_wine_env() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX=${TULMA_WINEPREFIX:-$(mktemp -d /tmp/tulma-wine.XXXXXX)}
  if [ -z "${DISPLAY:-}" ] || [ "${TULMA_XVFB:-}" = 1 ]; then
    local n=${TULMA_DISPLAY_NUMBER:-}
    if [ -z "$n" ]; then
      n=90
      while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    fi
    TULMA_FBDIR=$(mktemp -d /tmp/tulma-fb.XXXXXX)
    Xvfb ":$n" -screen 0 1280x1024x24 -fbdir "$TULMA_FBDIR" -nolisten tcp >/dev/null 2>&1 &
    TULMA_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    # Without a window manager Wine waits 2 s for every window it hides or
    # destroys; openbox answers at once and leaves popups where they are.
    openbox --sm-disable >/dev/null 2>&1 &
    TULMA_WM_PID=$!
  fi
  trap stop_wine_env EXIT
  wineserver -p
  wineboot --init >/dev/null 2>&1 || true
  link_hangul_face
  # Wine ends its desktop process ten seconds after the last window goes and
  # restarts it for the next, seconds per test program; a hidden window of
  # the test build keeps it.
  local keeper="$build_root/win64/tests/support/tulma_session_keeper.exe"
  if [ -e "$keeper" ]; then "$root/scripts/wine-exec" "$keeper" >/dev/null 2>&1 & fi
}

# Windows links a Hangul face to its own UI faces, so system dialogs (message
# boxes, tooltips) show Korean text; a fresh Wine prefix links none.
link_hangul_face() {
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  local face
  for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d "NanumGothic.ttf,NanumGothic" /f >/dev/null 2>&1 || true
  done
}

stop_wine_env() {
  wineserver -k 2>/dev/null || true
  [ -n "${TULMA_WM_PID:-}" ] && kill "$TULMA_WM_PID" 2>/dev/null || true
  [ -n "${TULMA_XVFB_PID:-}" ] && kill "$TULMA_XVFB_PID" 2>/dev/null || true
  if [ -z "${TULMA_WINEPREFIX:-}" ] && [ -n "${WINEPREFIX:-}" ] && [[ "$WINEPREFIX" == /tmp/tulma-wine.* ]]; then
    rm -rf "$WINEPREFIX"
  fi
  [ -n "${TULMA_FBDIR:-}" ] && rm -rf "$TULMA_FBDIR"
  return 0
}
