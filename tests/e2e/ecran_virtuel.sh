#!/bin/sh
# ecran_virtuel.sh start|stop DIR [openbox]: a virtual screen for Tarvik's end-to-end runs.
# Xvfb picks a free display number itself (-displayfd) and writes it to DIR/affichage once it
# takes clients; DIR/pid is its process, DIR/xvfb.log what it said. With "openbox", that window
# manager runs on the screen too (DIR/wm.pid, DIR/wm.log), with its settings from DIR and none of
# the user's; the start returns once it manages the screen.
# The server never resets (-noreset). By default an X server resets when its last client leaves,
# and a reset drops every connection that is still being set up: a program that connects just as
# the previous tool (an xdotool search, xdpyinfo) disconnects would be refused the display. On
# the bare screen, where nothing stays connected between the runs' tools, that happens under load.
set -u
dir=$2
# Stops the window manager and the server, and waits until they have gone: a server still on its
# way out removes its display's socket when it ends, which would cut a new server that took the
# same display number off its clients. A pid file left by an interrupted run names a process of
# ours only if that process is still the one it was.
arreter() {
  for f in "$dir/wm.pid:openbox" "$dir/pid:Xvfb"; do
    fichier=${f%:*} nom=${f##*:}
    if [ -s "$fichier" ]; then
      pid=$(cat "$fichier")
      if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$nom" ]; then
        kill "$pid" 2>/dev/null
        n=0
        while kill -0 "$pid" 2>/dev/null && [ $n -lt 50 ]; do
          n=$((n + 1))
          sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
      fi
      rm -f "$fichier"
    fi
  done
}
# attendre PIDFILE LOG CMD...: waits until CMD succeeds, at most 30 s, while the process runs.
attendre() {
  pidfile=$1 log=$2
  shift 2
  n=0
  until "$@"; do
    if ! kill -0 "$(cat "$pidfile")" 2>/dev/null || [ $n -ge 300 ]; then
      echo "no virtual screen:" >&2
      cat "$log" >&2
      arreter
      exit 1
    fi
    n=$((n + 1))
    sleep 0.1
  done
}
gestionnaire_actif() {
  xprop -display ":$(cat "$dir/affichage")" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
case $1 in
start)
  mkdir -p "$dir"
  arreter # one left by an interrupted run
  rm -f "$dir/affichage"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$dir/affichage" </dev/null >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/pid"
  attendre "$dir/pid" "$dir/xvfb.log" test -s "$dir/affichage"
  if [ "${3:-}" = openbox ]; then
    mkdir -p "$dir/config" "$dir/cache" "$dir/data"
    DISPLAY=":$(cat "$dir/affichage")" HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
      XDG_DATA_HOME="$dir/data" openbox --sm-disable </dev/null >"$dir/wm.log" 2>&1 &
    echo $! >"$dir/wm.pid"
    attendre "$dir/wm.pid" "$dir/wm.log" gestionnaire_actif
  fi
  echo "virtual screen :$(cat "$dir/affichage")${3:+ with ${3:-}}"
  ;;
stop)
  arreter
  ;;
*)
  echo "usage: $0 start|stop DIR [openbox]" >&2
  exit 2
  ;;
esac
