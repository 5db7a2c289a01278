#!/usr/bin/env bash
# Installs what is missing, builds gs-od-editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGSOD_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target gs-od-editor
exec ./build/src/gs-od-editor "$@"
