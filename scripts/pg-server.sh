#!/usr/bin/env bash
# A PostgreSQL server for one test run, on a port and a data folder of its own.
#   scripts/pg-server.sh start FOLDER   starts it, prints the port; loads the Chinook sample
#                                        database when ../shared/data has it
#   scripts/pg-server.sh stop FOLDER    stops it and removes FOLDER
# initdb and postgres refuse to run as root: as root they run as the postgres user.
# The role "quorvanta" (password "quorvanta-test") owns the test databases; it exists only here.
set -euo pipefail
cd "$(dirname "$0")/.."
action=${1:?usage: pg-server.sh start|stop FOLDER}
folder=${2:?usage: pg-server.sh start|stop FOLDER}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "pg-server: PostgreSQL is not installed" >&2; exit 1; }

as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The role's password stored as a SCRAM verifier of few iterations: a client repeats the hash as
# often as the server's verifier says, and the tests open thousands of connections, each of which
# cost the test program more than the work it was opened for at the default 4096. The password is
# public and the server listens on 127.0.0.1 only, for one run. Without python3 the default stays.
cheap_password_check() {
  command -v python3 >/dev/null 2>&1 || return 0
  local verifier
  verifier=$(python3 -c '
import base64, hashlib, hmac, os
iterations, salt = 16, os.urandom(16)
salted = hashlib.pbkdf2_hmac("sha256", b"quorvanta-test", salt, iterations)
client = hmac.new(salted, b"Client Key", "sha256").digest()
server = hmac.new(salted, b"Server Key", "sha256").digest()
text = lambda b: base64.b64encode(b).decode()
print("SCRAM-SHA-256$%d:%s$%s:%s" % (iterations, text(salt), text(hashlib.sha256(client).digest()), text(server)))
') || return 0
  "$1/psql" -q -h 127.0.0.1 -p "$2" -U quorvanta -d postgres -v ON_ERROR_STOP=1 \
    -c "ALTER ROLE quorvanta PASSWORD '$verifier'" >"$3/password.log" 2>&1 || cat "$3/password.log" >&2
}

case "$action" in
start)
  mkdir -p "$folder"
  [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
  echo "quorvanta-test" > "$folder/password"
  [ "$(id -u)" -eq 0 ] && chown postgres "$folder/password"
  as_server "$bin/initdb" -D "$folder/data" -U quorvanta --pwfile="$folder/password" \
    --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 \
    || { cat "$folder/initdb.log" >&2; exit 1; }
  for port in $(seq 54329 54399); do
    if as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
         -o "-p $port -k $folder -c listen_addresses=127.0.0.1" start >/dev/null 2>&1; then
      export PGPASSWORD=quorvanta-test
      cheap_password_check "$bin" "$port" "$folder"
      chinook=../shared/data/chinook/chinook-postgresql.sql
      if [ -f "$chinook" ]; then
        "$bin/psql" -q -h 127.0.0.1 -p "$port" -U quorvanta -d postgres -v ON_ERROR_STOP=1 \
          -f "$chinook" >"$folder/chinook.log" 2>&1 || { cat "$folder/chinook.log" >&2; }
      else
        # Without the sample data the database still exists (empty), so connection tests run.
        "$bin/createdb" -h 127.0.0.1 -p "$port" -U quorvanta chinook >"$folder/chinook.log" 2>&1 \
          || { cat "$folder/chinook.log" >&2; }
      fi
      echo "$port"
      exit 0
    fi
    grep -q "already in use\|could not bind" "$folder/server.log" 2>/dev/null || break
  done
  cat "$folder/server.log" >&2 2>/dev/null || true
  exit 1
  ;;
stop)
  [ -d "$folder/data" ] && as_server "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
  ;;
*) echo "usage: pg-server.sh start|stop FOLDER" >&2; exit 2 ;;
esac
