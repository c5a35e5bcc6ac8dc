#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program as a desktop's menu
# does: through the menu entry's command, with the prefix's bin/ first on the path, on a virtual X
# server (headless; a window on the offscreen platform cannot be seen from outside the program).
# Checks that the program shows its main window from the installed bundle, with the window class
# the menu entry names and the icon drawn from its resources, that it launches the installed player
# beside itself, and that a stop request from the desktop ends it with its settings saved.
#   installed_program_test.sh BUILD_FOLDER
#   installed_program_test.sh --installed PREFIX   (checks a tree installed already, e.g. the Debian
#                                                  package's unpacked with dpkg-deb -x, at PREFIX/usr)
set -euo pipefail
id=com.zavri.varnolite
work=$(mktemp -d)
if [ "${1:-}" = --installed ]; then
  prefix=$(cd "$2" && pwd)
  build=
else
  build=$(cd "$1" && pwd)
  prefix=$work/prefix
fi
home=$work/home
app=
xvfb=

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}

# Ends what this test started: the program, the X server, and the player the program launched by
# itself (found by this test's home in its environment).
cleanup() {
  set +e
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null
  # One grep over every process (not two programs per process: on a loaded machine that scan alone
  # outlasted the test's time).
  for environ in $(grep -lzxF "HOME=$home" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    kill -KILL "${pid%/environ}" 2>/dev/null
  done
  [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits until the command succeeds, polling, at most $1 seconds.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# A process has ended (an ended child that is not yet waited for counts as ended).
ended() { ! [ -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# Width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }

if [ -n "$build" ]; then
  cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
fi

# ---- the installed tree ----
bundle=$prefix/lib/varnolite
for program in varnolite varnolite-player; do
  [ -x "$bundle/bin/$program" ] || fail "$program is not installed in the bundle"
  [ -L "$prefix/bin/$program" ] || fail "bin/$program is not a link into the bundle"
  [ "$(readlink -f "$prefix/bin/$program")" = "$bundle/bin/$program" ] || fail "bin/$program points elsewhere"
done
for resource in DoGetStatus.scpt remote_index.html Logo_VarnoliteLarge BrowserRadioFavoritesDefaults; do
  [ -s "$bundle/Resources/$resource" ] || fail "Resources/$resource is missing"
done
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no menu entry $id.desktop"
[ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo names another entry"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "the menu entry's icon is '$icon'"
for side in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${side}x${side}/apps/$icon.png
  [ -f "$png" ] || fail "no ${side}x${side} icon"
  [ "$(png_size "$png")" = "${side}x${side}" ] || fail "the ${side}x${side} icon is $(png_size "$png")"
done

# ---- start it as the menu does ----
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
wait_until 20 test -s "$work/display" || fail "the virtual X server did not start"
display=:$(head -n1 "$work/display")
environment=(HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" DISPLAY="$display" LANG=C.UTF-8
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data"
  XDG_RUNTIME_DIR="$home/runtime")
run() { env -i "${environment[@]}" "$@"; }
# The entry's command without its field codes (%f, %U ...), started the way a desktop starts it.
command=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')
[ -n "$command" ] || fail "the menu entry has no command"
env -i "${environment[@]}" sh -c "exec $command" 2>"$work/program.log" &
app=$!

# The main window: a mapped top-level window titled "Varnolite" whose class is the program's.
main_window() {
  local id
  for id in $(run xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Varnolite": ("varnolite" .*/\1/p'); do
    if run xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
wait_until 60 main_window >/dev/null || fail "no main window within 60 s"
window=$(main_window)

# The desktop ties the window to the menu entry by its class (X11) or the desktop file name
# (Wayland's application id, which the program sets to the entry's name).
class=$(run xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] && [ "$class" = "$wm_class" ] || fail "window class '$class', menu entry '$wm_class'"
# Its icon is the bundle's logo (or, once a song plays, the dock tile drawn on the dock logo): near
# the top middle both are the logo's blue tile. Without the bundle's pictures the program draws
# grey placeholders instead.
icon_pixel() {
  run xprop -id "$window" -len 4000000 -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' |
    awk 'NR == 1 { side = $1; want = 3 + int(side * 40 / 512) * side + int(side / 2) }
         NR > 2 && NR == want { v = $1; print int(v / 16777216) % 256, int(v / 65536) % 256, v % 256; exit }'
}
read -r alpha red blue <<<"$(icon_pixel)"
[ "${alpha:-0}" = 255 ] && [ $((blue - red)) -gt 20 ] ||
  fail "the window's icon is not the logo from the bundle's pictures (alpha ${alpha:-none}, red ${red:-}, blue ${blue:-})"

# Nothing else was running: the program launched the player that sits beside it in the bundle.
lock=$home/runtime/varnolite/player.lock
player_runs() { [ -s "$lock" ] && ! ended "$(head -n1 "$lock")"; }
wait_until 60 player_runs || fail "the program launched no player"
player=$(head -n1 "$lock")
[ "$(readlink "/proc/$player/exe")" = "$bundle/bin/varnolite-player" ] ||
  fail "the player runs from $(readlink "/proc/$player/exe")"

# ---- the desktop asks it to stop ----
kill -TERM "$app"
wait_until 20 ended "$app" || fail "still running 20 s after the stop request"
status=0
wait "$app" || status=$?
app=
[ "$status" = 0 ] || fail "the program ended with status $status"
[ -s "$home/config/$id/$id" ] || fail "no settings written at quit"

# The installed player answers its own command line too.
run "$prefix/bin/varnolite-player" quit >/dev/null || fail "varnolite-player quit failed"
wait_until 20 ended "$player" || fail "the player did not quit"
echo "installed program: window $window, class $class, player $player; quit cleanly"
