#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the trainer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target trimbola 2>/dev/null || {
  cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
}
if [ -x build/ui/trimbola ]; then
  exec build/ui/trimbola
fi
echo "The quiz core is built; the trainer's window is not there yet."
