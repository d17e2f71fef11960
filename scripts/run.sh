#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the trainer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target trimbola 2>/dev/null || {
  cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
}
if [ -x build/ui/trimbola ]; then
  exec build/ui/trimbola
fi
# Only a build folder configured with TRIMBOLA_CORE_ONLY=ON (the libraries without Qt) has none.
echo "build/ was configured with TRIMBOLA_CORE_ONLY=ON and holds no trainer: configure it with" \
  "-DTRIMBOLA_CORE_ONLY=OFF (or remove build/) and run this again." >&2
exit 1
