#!/usr/bin/env bash
# Sets everything up and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh test
# A PostgreSQL server for the tests that need one (they skip without it, and fail under CI).
pg_folder=$(mktemp -d /tmp/qv-pg-XXXXXX)
trap "\"$PWD/scripts/pg-server.sh\" stop \"$pg_folder\"" EXIT
if port=$(scripts/pg-server.sh start "$pg_folder"); then export QV_PG_PORT=$port
else echo "test.sh: the PostgreSQL test server did not start" >&2; fi
cd build-test
ctest --output-on-failure -j "${QV_JOBS:-$(nproc)}" "$@"
