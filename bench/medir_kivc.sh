#!/usr/bin/env bash
# Whole `kivc` runs of one ordering (by default --md), report included, on
# generated plants of growing size and on two real systems: wall time and peak
# resident memory of each, and how time and memory grow from each generated
# size to the next, as an exponent (time ~ n^exponent).
#
# Uso: bench/medir_kivc.sh KIVC KIV_GENERAR [--md|--sh-iteracion|--sh-subsistemas]
#   (p. ej. bench/medir_kivc.sh build/release/cli/kivc build/release/bench/kiv_generar --sh-iteracion)
# TAMANOS="1000 10000" cambia los tamaños generados, de menor a mayor (por omisión
# 1000 10000 100000 1000000; el último, un archivo de 63 MB, tarda minutos con SH).
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "Uso: $0 KIVC KIV_GENERAR [--md|--sh-iteracion|--sh-subsistemas]" >&2
  exit 2
fi
kivc=$1
generar=$2
orden=${3:---md}
tamanos=${TAMANOS:-1000 10000 100000 1000000}
reales="$(cd "$(dirname "$0")/.." && pwd)/../shared/data/real"

# Peak memory comes from GNU time; the shell's own `time` does not give it.
if [ ! -x /usr/bin/time ]; then
  echo "Falta /usr/bin/time: apt-get install time" >&2
  exit 1
fi

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT

# Equations of a system file: one more than its empty lines.
ecuaciones() { tr -d '\r' <"$1" | grep -c '^$' | awk '{ print $1 + 1 }'; }

# Prints "seconds kilobytes" for one run; a failed run is reported and still
# measured, so the table shows how far it got.
medir() {
  if ! /usr/bin/time -f '%e %M' -o "$carpeta/tiempo" \
       "$kivc" "$orden" "$carpeta/salida.digrafo" --reporte "$carpeta/salida.rep" "$1" \
       >/dev/null 2>"$carpeta/errores"; then
    echo "kivc terminó con error en $1: $(head -c 300 "$carpeta/errores")" >&2
  fi
  tail -n 1 "$carpeta/tiempo"
}

fila() { # caso ecuaciones segundos kilobytes
  awk -v c="$1" -v n="$2" -v s="$3" -v k="$4" 'BEGIN { printf "%-16s %10d %10.2f %12.1f\n", c, n, s, k / 1024 }'
}

printf "%-16s %10s %10s %12s\n" "caso" "ecuaciones" "segundos" "RSS max [MB]"
crecimientos=()
anterior=
for n in $tamanos; do
  archivo="$carpeta/planta_$n.txt"
  "$generar" --ecuaciones "$n" "$archivo" >/dev/null
  read -r s k < <(medir "$archivo")
  rm -f "$archivo" # a million equations take 63 MB of the temporary folder
  fila "planta_$n" "$n" "$s" "$k"
  if [ -n "$anterior" ]; then
    crecimientos+=("$(awk -v a="$anterior" -v n="$n" -v s="$s" -v k="$k" 'BEGIN {
      split(a, p, " "); r = log(n / p[1])
      if (p[2] > 0 && s > 0) t = sprintf("%.2f", log(s / p[2]) / r); else t = "(demasiado breve)"
      printf "de %d a %d ecuaciones: tiempo %s, memoria %.2f", p[1], n, t, log(k / p[3]) / r
    }')")
  fi
  anterior="$n $s $k"
done

for nombre in bayer10 rajat01; do
  archivo="$reales/$nombre.txt"
  if [ ! -f "$archivo" ]; then
    echo "Sin $nombre: no está $archivo; se omite" >&2
    continue
  fi
  read -r s k < <(medir "$archivo")
  fila "$nombre" "$(ecuaciones "$archivo")" "$s" "$k"
done

for c in "${crecimientos[@]}"; do
  echo "Exponente de crecimiento $c"
done
