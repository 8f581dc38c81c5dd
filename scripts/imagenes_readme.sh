#!/usr/bin/env bash
# Makes the README's pictures of the real model west0479 (../shared/data/real)
# with the real kivc: its matrix in load order and in MD order, and its block
# graph.
#
#   scripts/imagenes_readme.sh [path of kivc]
#
# Without a path it builds kivc with the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."

modelo=../shared/data/real/west0479.txt
if [ ! -f "$modelo" ]; then
  echo "imagenes_readme: no está $modelo" >&2
  exit 1
fi

if (($#)); then
  kivc=$1
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target kivc -j "$(nproc)"
  kivc=build/release/cli/kivc
fi

# The digraph and the report are not kept.
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
mkdir -p docs
"$kivc" --imagen-matriz docs/west0479_carga.png \
        --md "$trabajo/west0479.dmd" \
        --imagen-matriz docs/west0479_md.png \
        --imagen-digrafo docs/west0479_digrafo.svg \
        --reporte "$trabajo/west0479.rep" "$modelo"
ls -l docs/west0479_carga.png docs/west0479_md.png docs/west0479_digrafo.svg
