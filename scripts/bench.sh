#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; they print their figures.
# Usage: scripts/bench.sh [--short]   (--short: every benchmark at a small size, as CI runs them)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
targets=$(ls bench/*.cpp 2>/dev/null | xargs -rn1 basename | sed 's/\.cpp$//')
for t in $targets; do
  cmake --build build --target "$t" -j "${QV_JOBS:-$(nproc)}"
done
for t in $targets; do
  echo "== $t"; build/"$t" "$@"
done
