#!/bin/bash
# Time from starting the main program to its splash on screen, and the program's peak resident
# memory, on a private Xvfb screen of 1024 x 768. Five starts from a scratch copy of the program;
# each one runs to the menu and quits through the goodbye screen. Prints every start and the
# medians. With a settings file named, each start finds a copy of it beside the program instead
# of none.
#   bench/mesure_demarrage.sh [path/to/tarvik [path/to/Tarvik.ini]]    (default: build/bin/tarvik)
set -eu
ici=$(cd "$(dirname "$0")" && pwd)
programme=$(realpath "${1:-$ici/../build/bin/tarvik}")
reglages=${2:+$(realpath "$2")}
tmp=$(mktemp -d)
trap 'kill $xp 2>/dev/null; rm -rf "$tmp"' EXIT

cc -O2 -o "$tmp/sonde" "$ici/demarrage_sonde.c" -lX11
mkdir "$tmp/prog" "$tmp/run"
chmod 700 "$tmp/run"
cp "$programme" "$tmp/prog/tarvik"
# Its network helper, which it starts from its own folder, when the build has one.
aide="$(dirname "$programme")/tarvik-reseau"
if [[ -x "$aide" ]]; then cp "$aide" "$tmp/prog/"; fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/affichage" 2>/dev/null & xp=$!
for _ in $(seq 100); do [[ -s "$tmp/affichage" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/affichage")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/run"
# The update check goes to a closed loopback port: it fails at once, as without a network.
export TARVIK_UPDATE_SERVER=http://127.0.0.1:9 TARVIK_PROBE_URL=http://127.0.0.1:9/

echo "start  splash-mapped-ms  splash-drawn-ms  menu-ms  peak-rss-kB  exit"
for i in 1 2 3 4 5; do
    rm -f "$tmp/prog/Tarvik.ini"
    if [[ -n "$reglages" ]]; then cp "$reglages" "$tmp/prog/Tarvik.ini"; fi
    r=$("$tmp/sonde" "$tmp/prog/tarvik")
    echo "$i      $r"
    echo "$r" >> "$tmp/mesures"
done
median() { sort -n | sed -n 3p; }
echo "median splash mapped: $(cut -d' ' -f1 "$tmp/mesures" | median) ms"
echo "median splash drawn:  $(cut -d' ' -f2 "$tmp/mesures" | median) ms"
echo "median peak RSS:      $(cut -d' ' -f4 "$tmp/mesures" | median) kB (max $(cut -d' ' -f4 "$tmp/mesures" | sort -n | tail -1) kB)"
