#!/usr/bin/env bash
# Sets everything up and runs the main job: the quorvanta program on the sample project's script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
exec build/quorvanta "$@"
