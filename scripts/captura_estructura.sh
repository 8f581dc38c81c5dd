#!/usr/bin/env bash
# Takes docs/estructura.png: the real program kiv, on a virtual X server with
# a window manager, opens the real model west0479 (../shared/data/real),
# orders it by diagonalized matrix through its own menus and file dialogs,
# opens Ver > Estructura (Ctrl+E) and zooms into the matrix picture, driven
# by keystrokes and the mouse as a user would.
#
#   scripts/captura_estructura.sh [path of kiv]
#
# Without a path it builds kiv with the release preset. Needs what
# scripts/captura.sh needs (Xvfb, Openbox, xdotool, ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."

modelo=../shared/data/real/west0479.txt
if [ ! -f "$modelo" ]; then
  echo "captura_estructura: no está $modelo" >&2
  exit 1
fi
modelo=$(realpath "$modelo")
importar=/usr/bin/import

if (($#)); then
  kiv=$1
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target kiv -j "$(nproc)"
  kiv=build/release/app/ventana/kiv
fi

# The digraph goes to a folder of its own, not beside the model.
trabajo=$(mktemp -d)
pids=()
terminar() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap terminar EXIT

pantalla=99
while [ -e "/tmp/.X11-unix/X$pantalla" ] || [ -e "/tmp/.X$pantalla-lock" ]; do pantalla=$((pantalla + 1)); done
Xvfb ":$pantalla" -screen 0 1280x900x24 -nolisten tcp &
pids+=($!)
export DISPLAY=":$pantalla"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$pantalla" ] && break; sleep 0.1; done
openbox &
pids+=($!)
sleep 1

# The program's settings (recent files, folders) stay in the work folder.
XDG_CONFIG_HOME="$trabajo/config" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$kiv" &
pids+=($!)
ventana=$(timeout 20 xdotool search --sync --onlyvisible --name '^KIV 1\.0$' | head -n 1)

fallar() {
  "$importar" -window root /tmp/kiv-estructura-fallo.png || true
  echo "captura_estructura: $1 (screen in /tmp/kiv-estructura-fallo.png)" >&2
  exit 1
}
enfocada() { xdotool getwindowfocus 2>/dev/null || true; }
esperar() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
ventanas_de_kiv() { xdotool search --onlyvisible --class '^kiv$' | wc -l; }
en_dialogo() { [ "$(enfocada)" != "$ventana" ]; }
en_ventana() { [ "$(enfocada)" = "$ventana" ]; }
pedir() {
  xdotool windowactivate --sync "$ventana"
  xdotool key "$1"
  esperar en_dialogo || fallar "$1 opened no dialog"
  sleep 0.5
  con_dialogo=$(ventanas_de_kiv)
}
confirmar() {
  if (($(ventanas_de_kiv) > con_dialogo)); then
    xdotool key Escape
    sleep 0.3
  fi
  xdotool key Return
  esperar en_ventana || fallar "the dialog did not close"
}

# Archivo > Abrir (Ctrl+A): the model's path typed into the dialog.
pedir ctrl+a
xdotool type --delay 15 "$modelo"
sleep 1
confirmar

# Archivo > Ordenar MD (Ctrl+M): the digraph's name typed over the proposed one.
pedir ctrl+m
xdotool key ctrl+a
xdotool type --delay 15 "$trabajo/west0479.dmd"
sleep 1
confirmar
# The run goes on in the background; its digraph is in place when it ends.
esperar test -s "$trabajo/west0479.dmd" || fallar "the ordering wrote no digraph"

# Ver > Estructura (Ctrl+E).
xdotool windowactivate --sync "$ventana"
xdotool key ctrl+e
estructura=$(timeout 20 xdotool search --sync --onlyvisible --name '^Estructura$' | head -n 1)
[ -n "$estructura" ] || fallar "Ctrl+E opened no Estructura window"
xdotool windowactivate --sync "$estructura"
xdotool windowsize --sync "$estructura" 820 760
sleep 1

# Two wheel steps up over the start of the large block, then the pointer
# off the window (no tooltip over the picture).
xdotool mousemove --window "$estructura" 130 330
for _ in 1 2; do xdotool click 4; sleep 0.3; done
xdotool mousemove 0 0
sleep 1.5
mkdir -p docs
"$importar" -frame -window "$estructura" docs/estructura.png
echo "docs/estructura.png"
