#!/usr/bin/env bash
# Takes docs/estructura.png: the real program kiv, on a virtual X server with
# a window manager, opens the real model west0479 (../shared/data/real),
# orders it by diagonalized matrix through its own menus and file dialogs,
# opens Ver > Estructura (Ctrl+E) and zooms into the matrix picture, driven
# by keystrokes and the mouse as a user would.
#
#   scripts/captura_estructura.sh [path of kiv]
#
# Without a path it builds kiv with the release preset. It installs with
# apt-get whatever of Xvfb, Openbox, xdotool and ImageMagick is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

modelo=../shared/data/real/west0479.txt
if [ ! -f "$modelo" ]; then
  echo "captura_estructura: no está $modelo" >&2
  exit 1
fi
modelo=$(realpath "$modelo")
guion=estructura
source scripts/pantalla_virtual.sh
instalar_herramientas
elegir_kiv "$@"

# The digraph goes to the work folder, not beside the model.
abrir_pantalla 1280x900
abrir_kiv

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
