#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing. Once all were
# found present, a note in build/ says so: later runs skip the check until the list below or the
# machine's installed packages (dpkg's status file) change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=(
  build-essential cmake pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  mdbtools mdbtools-dev
  unixodbc unixodbc-dev odbc-postgresql libsqliteodbc libltdl-dev
  postgresql
  libedit-dev tmux
  acl
  libxml2-dev
  libjpeg-dev
  git
)
stamp=$root/build/packages-present
dpkg_status=/var/lib/dpkg/status
if [ -f "$stamp" ] && [ "$stamp" -nt "$dpkg_status" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
mkdir -p "$root/build"
printf '%s\n' "${packages[*]}" > "$stamp"
