#!/usr/bin/env bash
# Prepares a fresh set-up for a sample run in FOLDER (emptied first): a copy of the sample project
# with its databases, the second sample project in FOLDER/Library, the sample registry in
# FOLDER/registry and an empty settings home (the add-in's folder, with its templates) in
# FOLDER/home. Prints the variables a run needs, one `export NAME=VALUE` a line, for `eval`.
# Usage: scripts/sample-setup.sh FOLDER PROGRAM_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
run=$1
program_folder=$2
rm -rf "$run"
mkdir -p "$run"
run=$(cd "$run" && pwd)
cp -r samples/Sample/. "$run/"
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
# The run's settings go to a registry of its own, not to the user's; it holds a few control and
# type libraries registered as on a machine with the VB6 IDE, and the IDE's library map.
cp -r samples/registry "$run/registry"
# The add-in's folder: its templates and, made by the first start, its settings database. Each
# run starts from an empty one, so the same script gives the same output every time.
mkdir -p "$run/home" "$run/home/data"
cp -r "$program_folder/Templates" "$run/home/Templates"
printf 'export QUORVANTA_REGISTRY_DIR=%q\n' "$run/registry"
printf 'export QUORVANTA_HOME=%q\n' "$run/home"
printf 'export XDG_DATA_HOME=%q\n' "$run/home/data"
