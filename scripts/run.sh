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
cp -r samples/Library "$run/Library"
sqlite3 "$run/Sample.db" < samples/sample.sql
sqlite3 "$run/Sample.mdb" < samples/sample.sql
# Secret.mdb: the sample database with the database password "s3cret", stored as the DAO
# stand-in keeps it (a salt and the SHA-256 of salt and password).
cp "$run/Sample.mdb" "$run/Secret.mdb"
salt=5a17
hash=$(printf '%s' "${salt}s3cret" | sha256sum | cut -d' ' -f1)
sqlite3 "$run/Secret.mdb" "CREATE TABLE qv_jet_database (Key TEXT PRIMARY KEY, Value TEXT);
  INSERT INTO qv_jet_database VALUES ('PasswordHash', '$salt:$hash');"
# The tour's settings go to a registry of its own, not to the user's; it holds a few control and
# type libraries registered as on a machine with the VB6 IDE, and the IDE's library map.
export QUORVANTA_REGISTRY_DIR="$PWD/$run/registry"
cp -r samples/registry "$QUORVANTA_REGISTRY_DIR"
exec build/quorvanta "$run/Sample.vbp" --script samples/tour.qvs
