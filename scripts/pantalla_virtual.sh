# What the screenshot scripts share, sourced by them: the tools, the kiv to
# drive, a virtual X server with a window manager for the frame, and the
# helpers that wait and fail. A script sets `guion` (its name, for messages)
# before sourcing this file.

# Installs with apt-get whatever of Xvfb, Openbox, xdotool and ImageMagick is
# missing.
instalar_herramientas() {
  local paquetes=(xvfb xauth openbox xdotool imagemagick) faltan=() p
  for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
  done
  if ((${#faltan[@]})); then
    local sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
  fi
}
# ImageMagick's own, not other programs of the same names earlier in PATH.
importar=/usr/bin/import
comparar=/usr/bin/compare

# Sets `kiv`: the path given, or kiv built with the release preset.
elegir_kiv() {
  if (($#)); then
    kiv=$1
  else
    cmake --preset release >/dev/null
    cmake --build --preset release --target kiv -j "$(nproc)"
    kiv=build/release/app/ventana/kiv
  fi
}

# A work folder of its own, removed at the end with every process started.
trabajo=$(mktemp -d)
pids=()
terminar() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap terminar EXIT

# A free display number, the server on it with a screen of the size given
# (1024x768), and a window manager for the frame.
abrir_pantalla() {
  pantalla=99
  while [ -e "/tmp/.X11-unix/X$pantalla" ] || [ -e "/tmp/.X$pantalla-lock" ]; do pantalla=$((pantalla + 1)); done
  Xvfb ":$pantalla" -screen 0 "${1:-1024x768}x24" -nolisten tcp &
  pids+=($!)
  export DISPLAY=":$pantalla"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$pantalla" ] && break; sleep 0.1; done
  openbox &
  pids+=($!)
  sleep 1
}

# Starts kiv with the arguments given, in a fixed language and style and with
# settings of its own (no recent files, no remembered place or size), so that
# every run looks the same; sets `ventana` to its main window (its title
# names the file once one is open).
abrir_kiv() {
  XDG_CONFIG_HOME="$trabajo/config" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$kiv" "$@" &
  pids+=($!)
  ventana=$(timeout 20 xdotool search --sync --onlyvisible --name '(^| - )KIV 1\.0$' | head -n 1)
}

# Stops, leaving the screen as it was for a look at what went wrong.
fallar() {
  local foto="${TMPDIR:-/tmp}/kiv-$guion-fallo.png"
  "$importar" -window root "$foto" || true
  echo "$guion: $1 (screen in $foto)" >&2
  exit 1
}
enfocada() { xdotool getwindowfocus 2>/dev/null || true; }
esperar() { # condition...: waits up to ten seconds for it
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# kiv's dialogs, driven from the keyboard.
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
