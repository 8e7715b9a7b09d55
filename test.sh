#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON >/dev/null
cmake --build build --parallel "${QM_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "${QM_JOBS:-$(nproc)}" --timeout 300
