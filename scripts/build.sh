#!/usr/bin/env bash
# Builds the program. Usage: scripts/build.sh [release|test]
#   release: build/       optimised, no sanitizers (the program and the benchmarks);
#                         QV_WERROR=1 makes its warnings errors too (CI sets it)
#   test:    build-test/  sanitizers on, warnings are errors, test suite included
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${QV_JOBS:-$(nproc)}
case "$kind" in
  release) dir=build;      flags=(-DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF)
           if [ "${QV_WERROR:-0}" = 1 ]; then flags+=(-DQV_WERROR=ON); else flags+=(-DQV_WERROR=OFF); fi ;;
  test)    dir=build-test; flags=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WERROR=ON -DQV_TESTS=ON) ;;
  *) echo "usage: $0 [release|test]" >&2; exit 2 ;;
esac
# ccache, when installed, lets several checkouts of the tree share one compiler cache.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
  # Debug builds would otherwise hash the build folder and never share between checkouts.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
