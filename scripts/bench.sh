#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; they print their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
targets=$(ls bench/*.cpp 2>/dev/null | xargs -rn1 basename | sed 's/\.cpp$//')
for t in $targets; do
  cmake --build build --target "$t" -j "${QV_JOBS:-$(nproc)}"
  echo "== $t"; build/"$t"
done
