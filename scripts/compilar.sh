#!/usr/bin/env bash
# Configures and builds the project into build/ (programs in build/bin/).
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -G Ninja -B build -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build
