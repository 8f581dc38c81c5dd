#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test tools is missing.
# Safe to run again: it installs nothing that is already there.
#
# `scripts/dependencias.sh fuzz` (or KIV_FUZZ=1) adds the compiler and the
# fuzzing runtime that the `fuzz` preset builds with; the other presets and
# the tests do not need them. `scripts/dependencias.sh ci` adds what .ci/run
# uses beyond the tests: clang 16 for the `clang` preset, clang-format 16 for
# the format check, what makes and checks the Debian package, and bash's
# completion loader, to try the installed completion of kivc.
set -euo pipefail

paquetes=(g++ cmake make pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev fonts-dejavu-core graphviz libgraphviz-dev libpng-dev xvfb xauth
          libsuitesparse-dev time libcli11-dev nlohmann-json3-dev coinor-libcbc-dev libabsl-dev)

if [ "${1:-}" = "fuzz" ] || [ "${KIV_FUZZ:-0}" = "1" ]; then
  paquetes+=(clang-16 libclang-rt-16-dev)
fi
if [ "${1:-}" = "ci" ]; then
  paquetes+=(clang-16 clang-format-16 dpkg-dev lintian bash-completion)
fi

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
done

if ((${#faltan[@]})); then
  echo "Instalando: ${faltan[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${faltan[@]}"
fi
