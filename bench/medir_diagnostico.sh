#!/usr/bin/env bash
# What the structural diagnosis and the JSON cost beyond loading: whole kivc
# runs on one real system, side by side, loading only and loading with
# --diagnostico --json, each repeated; the median wall time of each, their
# difference and the peak resident memory.
#
# Uso: bench/medir_diagnostico.sh KIVC [SISTEMA] [VECES]
#   (p. ej. bench/medir_diagnostico.sh build/release/cli/kivc)
# SISTEMA es bayer10 de los sistemas reales si no se da; VECES, 11.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "Uso: $0 KIVC [SISTEMA] [VECES]" >&2
  exit 2
fi
kivc=$1
sistema=${2:-"$(cd "$(dirname "$0")/.." && pwd)/../shared/data/real/bayer10.txt"}
veces=${3:-11}
if [ ! -f "$sistema" ]; then
  echo "No está $sistema" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "Falta /usr/bin/time: apt-get install time" >&2
  exit 1
fi

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT

# corrida NOMBRE ARGUMENTOS...: one run, "seconds kilobytes" appended to NOMBRE.
corrida() {
  local nombre=$1
  shift
  /usr/bin/time -f '%e %M' -a -o "$carpeta/$nombre" "$kivc" "$@" --reporte "$carpeta/r.rep" "$sistema" \
    >/dev/null 2>"$carpeta/errores" || true
}

# Alternated, so that a change in the machine's load falls on both.
for _ in $(seq "$veces"); do
  corrida carga
  corrida diagnostico --diagnostico --json "$carpeta/r.json"
done

mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
carga=$(cut -d' ' -f1 "$carpeta/carga" | mediana)
diagnostico=$(cut -d' ' -f1 "$carpeta/diagnostico" | mediana)
memCarga=$(cut -d' ' -f2 "$carpeta/carga" | sort -n | tail -n 1)
memDiagnostico=$(cut -d' ' -f2 "$carpeta/diagnostico" | sort -n | tail -n 1)

echo "$(basename "$sistema"), $veces corridas de cada una (mediana del tiempo de reloj):"
printf "  %-40s %8.2f s  %8.1f MB\n" "kivc ORIGEN" "$carga" "$(awk -v k="$memCarga" 'BEGIN { print k / 1024 }')"
printf "  %-40s %8.2f s  %8.1f MB\n" "kivc --diagnostico --json R.json ORIGEN" "$diagnostico" \
  "$(awk -v k="$memDiagnostico" 'BEGIN { print k / 1024 }')"
awk -v a="$carga" -v b="$diagnostico" 'BEGIN { printf "  diferencia: %.2f s\n", b - a }'
