#!/usr/bin/env bash
# Sets everything up and runs every test; prints the build's time and the ten slowest tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build_start=$(date +%s)
scripts/build.sh test
echo "test.sh: the test build took $(( $(date +%s) - build_start )) s"
# A PostgreSQL server for the tests that need one (they skip without it, and fail under CI).
pg_folder=$(mktemp -d /tmp/qv-pg-XXXXXX)
trap "\"$PWD/scripts/pg-server.sh\" stop \"$pg_folder\"" EXIT
if port=$(scripts/pg-server.sh start "$pg_folder"); then export QV_PG_PORT=$port
else echo "test.sh: the PostgreSQL test server did not start" >&2; fi
cd build-test
# Each group of tests writes its gtest report here; reports of an earlier run would be counted too.
rm -rf test-reports
status=0
# One group more than there are cores: many groups wait part of their time (for a lock another
# process holds, a bound to pass, a program they started), and a core would idle meanwhile.
tests_start=$(date +%s)
ctest --output-on-failure -j "$(( ${QV_JOBS:-$(nproc)} + 1 ))" "$@" || status=$?
echo "test.sh: the tests took $(( $(date +%s) - tests_start )) s"
# The ten slowest tests, from the times the groups' reports give beside each test's name (awk
# reads the whole list: a reader that stops early would end sort with SIGPIPE, which pipefail
# makes a failure).
if compgen -G 'test-reports/*.xml' >/dev/null; then
  echo "test.sh: the ten slowest tests (seconds):"
  cat test-reports/*.xml | grep -o '<testcase [^>]*>' |
    sed -n 's/.* name="\([^"]*\)".* time="\([0-9.]*\)".* classname="\([^"]*\)".*/\2 \3.\1/p' |
    sort -rn | awk 'NR <= 10 { printf "  %8.2f  %s\n", $1, $2 }'
fi
exit "$status"
