#!/usr/bin/env bash
# Sets everything up and runs the main job: the quorvanta program on a fresh copy of the sample
# project, driven by samples/tour.qvs. With a sample script (scripts/run.sh samples/find.qvs) runs
# that sample the same way. Every run starts afresh in build/sample-run: a new copy of the sample
# project, an empty settings home and the sample registry (scripts/sample-setup.sh). With other
# arguments, runs the program with them (for example a project of your own:
# scripts/run.sh path/to/Project.vbp).
#
# Paths given to it are taken from the folder it is run in, as the program itself takes them; a
# sample script not found there is looked for in the checkout (samples/find.qvs from anywhere).
#
# The packages are checked and the program built only when something changed: scripts/deps.sh
# keeps a note of packages found present, and the build runs when a source is newer than the
# last build's note (build/quorvanta is the built program; it can be run directly too).
# QUORVANTA_PROGRAM names a program already built (the tests' build): the packages and the build
# are then left alone. QUORVANTA_RUN_DIR names another folder for the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# True when the optimised build is there and no file it is built from changed since it was made.
program_is_current() {
  local built=$root/build/built-stamp
  [ -x "$root/build/quorvanta" ] && [ -f "$built" ] || return 1
  [ -z "$(find "$root/src" "$root/Templates" "$root/cmake" "$root/CMakeLists.txt" -newer "$built" -print -quit)" ]
}

program=${QUORVANTA_PROGRAM:-}
if [ -z "$program" ]; then
  "$root/scripts/deps.sh"
  if ! program_is_current; then
    # Noted before the build starts, so that a file changed while it runs is built next time.
    mkdir -p "$root/build"
    touch "$root/build/built-stamp.new"
    "$root/scripts/build.sh" release
    mv "$root/build/built-stamp.new" "$root/build/built-stamp"
  fi
  program=$root/build/quorvanta
fi
program=$(realpath -m "$program")
script=$root/samples/tour.qvs
if [ $# -eq 1 ] && [[ $1 == *.qvs ]]; then
  script=$1
  [ -f "$script" ] || [ ! -f "$root/$1" ] || script=$root/$1
elif [ $# -gt 0 ]; then
  exec "$program" "$@"
fi
[ -f "$script" ] || { echo "run.sh: no script $script" >&2; exit 2; }
script=$(realpath "$script")
run=$(realpath -m "${QUORVANTA_RUN_DIR:-$root/build/sample-run}")
eval "$("$root/scripts/sample-setup.sh" "$run" "$(dirname "$program")")"
exec "$program" "$run/Sample.vbp" --echo --script "$script"
