#!/usr/bin/env bash
# Sets everything up and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh test
cd build-test
ctest --output-on-failure -j "${QV_JOBS:-$(nproc)}" "$@"
