#!/usr/bin/env bash
# Builds the program and runs it: the batch front end on an example for now.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/dependencias.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
