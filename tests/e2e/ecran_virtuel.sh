#!/bin/sh
# ecran_virtuel.sh start|stop DIR: the virtual screen that Tarvik's end-to-end runs share.
# Xvfb picks a free display number itself (-displayfd) and writes it to DIR/affichage once it
# takes clients; DIR/pid is its process, DIR/xvfb.log what it said.
set -u
dir=$2
arreter() {
  if [ -s "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null
    rm -f "$dir/pid"
  fi
}
case $1 in
start)
  mkdir -p "$dir"
  arreter # one left by an interrupted run
  rm -f "$dir/affichage"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$dir/affichage" </dev/null >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/pid"
  n=0
  until [ -s "$dir/affichage" ]; do
    if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null || [ $n -ge 300 ]; then
      echo "no virtual screen:" >&2
      cat "$dir/xvfb.log" >&2
      arreter
      exit 1
    fi
    n=$((n + 1))
    sleep 0.1
  done
  echo "virtual screen :$(cat "$dir/affichage")"
  ;;
stop)
  arreter
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
