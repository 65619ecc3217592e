#!/usr/bin/env bash
# Sets everything up and runs the main job: the quorvanta program on a fresh copy of the sample
# project, driven by samples/tour.qvs. With a sample script (scripts/run.sh samples/find.qvs) runs
# that sample the same way. Every run starts afresh in build/sample-run: a new copy of the sample
# project, an empty settings home and the sample registry (scripts/sample-setup.sh). With other
# arguments, runs the program with them (for example a project of your own:
# scripts/run.sh path/to/Project.vbp).
#
# QUORVANTA_PROGRAM names a program already built (the tests' build): the packages and the build
# are then left alone. QUORVANTA_RUN_DIR names another folder for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${QUORVANTA_PROGRAM:-}
if [ -z "$program" ]; then
  scripts/deps.sh
  scripts/build.sh release
  program=build/quorvanta
fi
script=samples/tour.qvs
if [ $# -eq 1 ] && [[ $1 == *.qvs ]]; then
  script=$1
elif [ $# -gt 0 ]; then
  exec "$program" "$@"
fi
[ -f "$script" ] || { echo "run.sh: no script $script" >&2; exit 2; }
run=${QUORVANTA_RUN_DIR:-build/sample-run}
eval "$(scripts/sample-setup.sh "$run" "$(dirname "$program")")"
exec "$program" "$run/Sample.vbp" --echo --script "$script"
