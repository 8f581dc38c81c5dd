#!/usr/bin/env bash
# The window during a long ordering, on a virtual X server with a window
# manager, driven by keystrokes as a user would (the setup of captura.sh):
#
# 1. kiv opens bayer10 (13,436 equations, ../shared/data/real/bayer10.txt or
#    the path given as KIV_BAYER10) from its command line and orders it by
#    diagonalized matrix: while the run goes, and after it, the window must
#    answer (the digraph is written, the report shows it).
# 2. kiv opens a structurally singular system generated here, whose
#    exhaustive block search is exponential, and starts MD on it. While it
#    runs: the progress line must change on screen (the window repaints),
#    the window must come back from minimised, and docs/progreso.png takes
#    the progress state. Esc must bring the message "Ordenación cancelada."
#    within a second, and the window back.
# 3. The same run again, then the window manager's close (Alt+F4): the
#    program must end within two seconds.
#
#   scripts/progreso.sh [path of kiv]
#
# Without a path it builds kiv with the release preset. It installs with
# apt-get whatever of Xvfb, Openbox, xdotool and ImageMagick is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

guion=progreso
source scripts/pantalla_virtual.sh
instalar_herramientas
elegir_kiv "$@"
bayer10=${KIV_BAYER10:-../shared/data/real/bayer10.txt}
[ -f "$bayer10" ] || { echo "progreso: no $bayer10 (set KIV_BAYER10)" >&2; exit 1; }

cp "$bayer10" "$trabajo/bayer10.txt"

# Singular: m functions over m variables in a cycle, each with one more
# variable at random, one function too many over them, and one function
# that adds two variables of its own: square, one independent subsystem,
# no matching of every function, so the block search walks the trials.
awk -v m=40 'BEGIN {
  srand(20261217)
  for (i = 0; i < m; i++) {
    c = i; d = (i + 1) % m
    do { e = int(rand() * m) } while (e == c || e == d)
    printf "%sf%d\r\n1 c%d\r\n1 c%d\r\n1 c%d\r\n", (i ? "\r\n" : ""), i, c, d, e
  }
  printf "\r\nf%d\r\n1 c1\r\n1 c2\r\n1 c3\r\n", m
  printf "\r\nf%d\r\n1 X\r\n1 Y\r\n1 c0\r\n", m + 1
}' >"$trabajo/singular.txt"

abrir_pantalla 1024x768

paso() { echo "progreso: $*"; }
esperar_decimas() { # tenths of a second, condition...: waits that long for it
  local n=$1
  shift
  for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
vivo() { kill -0 "$pid_kiv" 2>/dev/null; }
muerto() { ! vivo; }
foto() { "$importar" -window "$ventana" "$1"; }
distintas() { # two pictures of the window: how many pixels differ
  "$comparar" -metric AE "$1" "$2" null: 2>&1 || true
}

# Starts kiv with a file to open, as a file manager does.
empezar() {
  XDG_CONFIG_HOME="$trabajo/config" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$kiv" "$1" &
  pid_kiv=$!
  pids+=($pid_kiv)
  ventana=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid_kiv" --name '(^| - )KIV 1\.0$' | head -n 1)
  [ -n "$ventana" ] || fallar "no window"
  xdotool windowactivate --sync "$ventana"
}
# Ctrl+M, and Enter in the digraph dialog on the name it proposes.
ordenar_md() {
  xdotool windowactivate --sync "$ventana"
  xdotool key ctrl+m
  esperar_decimas 100 en_dialogo || fallar "Ctrl+M opened no dialog"
  sleep 0.5
  xdotool key Return
  esperar_decimas 100 en_ventana || fallar "the digraph dialog did not close"
}

# --- 1. bayer10 ----------------------------------------------------------------
empezar "$trabajo/bayer10.txt"
sleep 1
inicio=$(date +%s%N)
ordenar_md
# The window answers during the run and after it: it can be raised and
# painted at any moment.
esperar_decimas 1200 test -s "$trabajo/bayer10.dmd" || fallar "MD on bayer10 wrote no digraph"
esperar_decimas 600 grep -q '^}' "$trabajo/bayer10.dmd" || fallar "MD on bayer10 did not complete"
fin=$(date +%s%N)
xdotool windowactivate --sync "$ventana"
foto "$trabajo/bayer10.png"
paso "MD on bayer10 completed $(((fin - inicio) / 1000000)) ms after Ctrl+M (dialog included); the window answered"
xdotool key alt+F4
esperar_decimas 50 muerto || fallar "kiv did not end on Alt+F4 after bayer10"

# --- 2. A run that does not end by itself ------------------------------------------
empezar "$trabajo/singular.txt"
sleep 1
ordenar_md
sleep 1.5
xdotool mousemove 0 0
foto "$trabajo/a.png"
sleep 1.5
foto "$trabajo/b.png"
cambio=$(distintas "$trabajo/a.png" "$trabajo/b.png")
[ "${cambio%% *}" != 0 ] || fallar "the window did not repaint during the run"
paso "during the run the window repainted ($cambio pixels changed in 1.5 s)"

xdotool windowminimize --sync "$ventana"
sleep 0.5
xdotool windowactivate --sync "$ventana"
sleep 0.5
foto "$trabajo/c.png"
media=$(convert "$trabajo/c.png" -colorspace gray -format '%[fx:mean]' info:)
awk -v m="$media" 'BEGIN { exit !(m > 0.3) }' || fallar "the window came back dark from minimised (mean $media)"
paso "minimised and restored during the run: painted again (mean grey $media)"

mkdir -p docs
sleep 1
"$importar" -frame -window "$ventana" docs/progreso.png
paso "docs/progreso.png"

xdotool windowactivate --sync "$ventana"
inicio=$(date +%s%N)
xdotool key Escape
esperar_decimas 10 en_dialogo || fallar "Esc brought no message within a second"
fin=$(date +%s%N)
paso "Esc: message box up after $(((fin - inicio) / 1000000)) ms"
"$importar" -window "$(xdotool getwindowfocus)" "$trabajo/mensaje.png"
xdotool key Return
esperar_decimas 50 en_ventana || fallar "the window did not come back after the message"
grep -q '^}' "$trabajo/singular.dmd" && fallar "the cancelled digraph has its closing line"
paso "cancelled: the window is back, the digraph kept without its closing line"

# --- 3. Closing during a run ----------------------------------------------------------
# The orderings are off after a stopped run: open the file again (Ctrl+A).
ventanas_de_kiv() { xdotool search --onlyvisible --pid "$pid_kiv" | wc -l; }
xdotool key ctrl+a
esperar_decimas 100 en_dialogo || fallar "Ctrl+A opened no dialog"
sleep 0.5
con_dialogo=$(ventanas_de_kiv)
xdotool type --delay 15 "$trabajo/singular.txt"
sleep 1
# The file name completer shows its list as one more window; Escape closes only that list.
if (($(ventanas_de_kiv) > con_dialogo)); then
  xdotool key Escape
  sleep 0.3
fi
xdotool key Return
esperar_decimas 100 en_ventana || fallar "the open dialog did not close"
rm -f "$trabajo/singular.dmd" # no question about replacing it
ordenar_md
sleep 1
inicio=$(date +%s%N)
xdotool key alt+F4
esperar_decimas 20 muerto || fallar "kiv did not end within two seconds of Alt+F4 during a run"
fin=$(date +%s%N)
paso "Alt+F4 during a run: kiv ended after $(((fin - inicio) / 1000000)) ms"
