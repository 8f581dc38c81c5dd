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

paquetes=(xvfb xauth openbox xdotool imagemagick)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
done
if ((${#faltan[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
# ImageMagick's own, not another program of the same name earlier in PATH.
importar=/usr/bin/import

if (($#)); then
  kiv=$1
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target kiv -j "$(nproc)"
  kiv=build/release/app/ventana/kiv
fi

captura=${CAPTURA:-md}
case "$captura" in
  md) ejemplo=separador_flash.txt; imagen=docs/captura.png ;;
  diagnostico) ejemplo=singular.txt; imagen=docs/diagnostico.png ;;
  *) echo "captura: CAPTURA es md o diagnostico, no $captura" >&2; exit 2 ;;
esac

# The example is ordered in a folder of its own: the digraph file is
# written beside it.
trabajo=/tmp/kiv-captura
rm -rf "$trabajo"
mkdir -p "$trabajo"
cp "examples/$ejemplo" "$trabajo/"

pids=()
terminar() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap terminar EXIT

# A free display number, the server on it, and a window manager for the frame.
pantalla=99
while [ -e "/tmp/.X11-unix/X$pantalla" ] || [ -e "/tmp/.X$pantalla-lock" ]; do pantalla=$((pantalla + 1)); done
Xvfb ":$pantalla" -screen 0 1024x768x24 -nolisten tcp &
pids+=($!)
export DISPLAY=":$pantalla"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$pantalla" ] && break; sleep 0.1; done
openbox &
pids+=($!)
sleep 1

# A fixed language and style, and settings of its own (no recent files, no
# remembered place or size), so that every run looks the same.
XDG_CONFIG_HOME="$trabajo/config" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$kiv" &
pids+=($!)
ventana=$(timeout 20 xdotool search --sync --onlyvisible --name '^KIV 1\.0$' | head -n 1)

# Stops, leaving the screen as it was for a look at what went wrong.
fallar() {
  "$importar" -window root /tmp/kiv-captura-fallo.png || true
  echo "captura: $1 (screen in /tmp/kiv-captura-fallo.png)" >&2
  exit 1
}
enfocada() { xdotool getwindowfocus 2>/dev/null || true; }
esperar() { # condition...: waits up to ten seconds for it
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
ventanas_de_kiv() { xdotool search --onlyvisible --class '^kiv$' | wc -l; }
en_dialogo() { [ "$(enfocada)" != "$ventana" ]; }
en_ventana() { [ "$(enfocada)" = "$ventana" ]; }
# Runs a command from the main window by its shortcut and waits for its dialog.
pedir() {
  xdotool windowactivate --sync "$ventana"
  xdotool key "$1"
  esperar en_dialogo || fallar "$1 opened no dialog"
  sleep 0.5
  con_dialogo=$(ventanas_de_kiv)
}
# Confirms the dialog with Enter and waits for the main window.
confirmar() {
  # The file name completer shows its list over the dialog, as one more
  # window of the program; Escape closes only that list.
  if (($(ventanas_de_kiv) > con_dialogo)); then
    xdotool key Escape
    sleep 0.3
  fi
  xdotool key Return
  esperar en_ventana || fallar "the dialog did not close"
}

# Archivo > Abrir (Ctrl+A): type the file's path into the dialog.
pedir ctrl+a
xdotool type --delay 15 "$trabajo/$ejemplo"
sleep 1
confirmar

if [ "$captura" = md ]; then
  # Archivo > Ordenar MD (Ctrl+M): keep the digraph name the dialog proposes.
  pedir ctrl+m
  confirmar
  [ -s "$trabajo/separador_flash.dmd" ] || fallar "the ordering wrote no digraph"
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
