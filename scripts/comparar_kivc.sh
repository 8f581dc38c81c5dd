#!/usr/bin/env bash
# Runs two builds of kivc on the same systems and compares what they write,
# byte for byte: for refactorings that must not change behaviour.
#
#   scripts/comparar_kivc.sh KIVC_ANTES KIVC_DESPUES SISTEMA...
#
# Each system is opened and ordered by MD, then by the heuristic selection in
# its Iteración and Subsistemas variants, in one run, each ordering only where
# the window would offer it; the report, the three digraphs, the messages and
# the exit status are kept. The report's "Memoria consumida: N" lines hold a
# heap figure that changes from run to run, so both sides have N masked.
# Exits 1 and names the files that differ, 0 when every file is equal.
set -uo pipefail

if [ "$#" -lt 3 ]; then
  echo "uso: $0 KIVC_ANTES KIVC_DESPUES SISTEMA..." >&2
  exit 2
fi
antes=$(realpath "$1")
despues=$(realpath "$2")
shift 2

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT

# correr KIVC CARPETA SISTEMA: outputs named after the system, by relative
# paths, so that the report's "Archivo de digrafo:" lines match.
correr() {
  local kivc=$1 salida=$2 sistema=$3
  local nombre
  nombre=$(basename "$sistema")
  mkdir -p "$salida"
  (
    cd "$salida" || exit 1
    "$kivc" --md "$nombre.dmd" --sh-iteracion "$nombre.iteracion.dsh" --sh-subsistemas "$nombre.subsistemas.dsh" \
      --reporte "$nombre.rep" "$sistema" 2>"$nombre.err"
    echo $? >"$nombre.salida"
    if [ -f "$nombre.rep" ]; then
      sed -i 's/^Memoria consumida: [0-9]*\r$/Memoria consumida: N\r/' "$nombre.rep"
    fi
  )
}

for sistema in "$@"; do
  sistema=$(realpath "$sistema")
  correr "$antes" "$carpeta/antes" "$sistema"
  correr "$despues" "$carpeta/despues" "$sistema"
done

distintos=0
iguales=0
for archivo in "$carpeta"/antes/* "$carpeta"/despues/*; do
  nombre=$(basename "$archivo")
  if [ ! -e "$carpeta/antes/$nombre" ] || [ ! -e "$carpeta/despues/$nombre" ]; then
    echo "sólo en un lado: $nombre"
    distintos=$((distintos + 1))
  elif [ "$archivo" = "$carpeta/antes/$nombre" ]; then
    if cmp -s "$carpeta/antes/$nombre" "$carpeta/despues/$nombre"; then
      iguales=$((iguales + 1))
    else
      echo "distinto: $nombre"
      distintos=$((distintos + 1))
    fi
  fi
done
echo "$iguales archivos iguales, $distintos distintos, de $# sistemas"
[ "$distintos" -eq 0 ]
