#!/usr/bin/env bash
# Sets everything up and runs the main job: the quorvanta program on a fresh copy of the sample
# project, driven by the sample script. With arguments, runs the program with them instead
# (for example a project of your own: scripts/run.sh path/to/Project.vbp).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
if [ $# -gt 0 ]; then
  exec build/quorvanta "$@"
fi
run=build/sample-run
rm -rf "$run"
cp -r samples/Sample "$run"
sqlite3 "$run/Sample.db" < samples/sample.sql
cp "$run/Sample.db" "$run/Sample.mdb"   # the DAO picker lists .mdb files; the platform opens a file by its header
# The tour's settings go to a registry of its own, not to the user's.
export QUORVANTA_REGISTRY_DIR="$PWD/$run/registry"
exec build/quorvanta "$run/Sample.vbp" --script samples/tour.qvs
