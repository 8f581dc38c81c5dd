#!/usr/bin/env bash
# Builds the program and starts its window. Without a display it says so and
# shows the batch front end kivc on an example instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/dependencias.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/ventana/kiv
fi

cat <<'MSG'
No hay pantalla (DISPLAY y WAYLAND_DISPLAY están vacías): la ventana de KIV no
puede abrirse aquí. El mismo programa se usa sin ventana con kivc, por ejemplo:

  build/release/cli/kivc --md /tmp/separador_flash.dmd examples/separador_flash.txt

Este es su reporte:
MSG
exec build/release/cli/kivc --md /tmp/separador_flash.dmd examples/separador_flash.txt
