#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and starts it on its default database.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${QM_JOBS:-$(nproc)}"
exec ./build/program/Quillmark "$@"
