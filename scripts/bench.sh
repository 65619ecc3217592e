#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; they print their figures.
# Usage: scripts/bench.sh [--short]   (--short: every benchmark at a small size, as CI runs them)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build_start=$(date +%s)
scripts/build.sh release
targets=$(ls bench/*.cpp 2>/dev/null | xargs -rn1 basename | sed 's/\.cpp$//')
# One target for them all, so that every core compiles one (targets named one by one are built in
# turn, each keeping one core busy).
cmake --build build -j "${QV_JOBS:-$(nproc)}" --target benchmarks
echo "bench.sh: the optimised build took $(( $(date +%s) - build_start )) s"
# A PostgreSQL server for the benchmarks that measure one (they say so and stop without it).
if [ -z "${QV_PG_PORT:-}" ]; then
  pg_folder=$(mktemp -d /tmp/qv-pg-bench-XXXXXX)
  trap "\"$PWD/scripts/pg-server.sh\" stop \"$pg_folder\"" EXIT
  if port=$(scripts/pg-server.sh start "$pg_folder"); then export QV_PG_PORT=$port
  else echo "bench.sh: the PostgreSQL server did not start" >&2; fi
fi
for t in $targets; do
  echo "== $t"; build/"$t" "$@"
done
