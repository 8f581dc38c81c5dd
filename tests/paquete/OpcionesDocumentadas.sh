#!/usr/bin/env bash
# Every option that `kivc --help` gives is in kivc's manual page and is
# offered by the bash completion, and the completion offers no option kivc
# does not take: an option added, renamed or removed in one place and not in
# the others fails here.
#
#   OpcionesDocumentadas.sh KIVC MANUAL COMPLETACION
set -euo pipefail
kivc=$1 manual=$2 completacion=$3

opciones() { grep -o -- '--[a-z][a-z-]*' | sort -u; }

de_la_ayuda=$("$kivc" --help | opciones)
[ -n "$de_la_ayuda" ] || { echo "kivc --help lists no option" >&2; exit 1; }
# The page writes each hyphen as \-.
del_manual=$(sed 's/\\-/-/g' "$manual" | opciones)
# What the completion offers after "kivc --", as bash runs it.
de_la_completacion=$(bash -c '
  source "$1"
  COMP_WORDS=(kivc --); COMP_CWORD=1
  _kivc
  printf "%s\n" "${COMPREPLY[@]}"' _ "$completacion" | opciones)

fallos=0
faltan=$(comm -23 <(echo "$de_la_ayuda") <(echo "$del_manual"))
[ -z "$faltan" ] || { echo "not in the manual page: $faltan" >&2; fallos=1; }
distintas=$(diff <(echo "$de_la_ayuda") <(echo "$de_la_completacion") || true)
[ -z "$distintas" ] || { echo "completion differs from kivc --help (< help, > completion):" >&2; echo "$distintas" >&2; fallos=1; }
sobran=$(comm -13 <(echo "$de_la_ayuda") <(echo "$del_manual"))
[ -z "$sobran" ] || { echo "in the manual page but not in kivc --help: $sobran" >&2; fallos=1; }
exit $fallos
