#!/usr/bin/env bash
# Takes docs/captura.png: the real program kiv, on a virtual X server with a
# window manager, opens examples/separador_flash.txt and orders it by
# diagonalized matrix through its own menus and file dialogs, driven by
# keystrokes as a user would. With CAPTURA=diagnostico it takes
# docs/diagnostico.png instead: examples/singular.txt opened and diagnosed.
#
#   [CAPTURA=diagnostico] scripts/captura.sh [path of kiv]
#
# Without a path it builds kiv with the release preset. It installs with
# apt-get whatever of Xvfb, Openbox, xdotool and ImageMagick is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

guion=captura
source scripts/pantalla_virtual.sh
instalar_herramientas
elegir_kiv "$@"

captura=${CAPTURA:-md}
case "$captura" in
  md) ejemplo=separador_flash.txt; imagen=docs/captura.png ;;
  diagnostico) ejemplo=singular.txt; imagen=docs/diagnostico.png ;;
  *) echo "captura: CAPTURA es md o diagnostico, no $captura" >&2; exit 2 ;;
esac

# The example is ordered in the work folder: the digraph file is written
# beside it.
cp "examples/$ejemplo" "$trabajo/"
abrir_pantalla 1024x768
abrir_kiv

# Archivo > Abrir (Ctrl+A): type the file's path into the dialog.
pedir ctrl+a
xdotool type --delay 15 "$trabajo/$ejemplo"
sleep 1
confirmar

if [ "$captura" = md ]; then
  # Archivo > Ordenar MD (Ctrl+M): keep the digraph name the dialog proposes.
  pedir ctrl+m
  confirmar
  # The run goes on in the background; its digraph is in place when it ends.
  esperar test -s "$trabajo/separador_flash.dmd" || fallar "the ordering wrote no digraph"
else
  # Archivo > Diagnóstico estructural (Ctrl+D): no dialog, only the report.
  # The window is made tall and wide enough to show the whole section.
  xdotool windowactivate --sync "$ventana"
  xdotool key ctrl+d
  xdotool windowsize --sync "$ventana" 760 620
fi

xdotool mousemove 0 0 # no tooltip over the window
sleep 1
mkdir -p docs
"$importar" -frame -window "$ventana" "$imagen"
echo "$imagen"
