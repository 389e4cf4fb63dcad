#!/usr/bin/env bash
# Load test of the makers' server (release build) on loopback: 10^5 mixed reads and writes at 50
# connections from bench_server_load, which must all be answered as expected; afterwards every
# site database must pass SQLite's integrity check. REQUESTS and CONNECTIONS replace the counts.
set -euo pipefail
cd "$(dirname "$0")/.."

requests=${REQUESTS:-100000}
connections=${CONNECTIONS:-50}

scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release --target makers_server bench_server_load >/dev/null

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

pw="load-pw"
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
cat > "$work/settings.json" <<JSON
{"vesk_url_pw": "$pw", "makers_server_keep_alive_max_requests": 1000000,
 "makers_server_keep_alive_timeout_s": 60, "makers_server_worker_threads": 64}
JSON
MAKERS_ADMIN_TOKEN="$token" build/release/bin/makers_server --data "$work/root" --port 0 \
  --settings "$work/settings.json" > "$work/server.out" 2> "$work/server.err" &
server_pid=$!
for _ in $(seq 100); do grep -q '^listening on' "$work/server.out" && break; sleep 0.05; done
port=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$port" ] || { echo "the makers' server did not start" >&2; cat "$work/server.err" >&2; exit 2; }

status=0
build/release/bin/bench_server_load "$port" "$pw" "$token" "$requests" "$connections" || status=1

kill "$server_pid"
wait "$server_pid" || true
server_pid=""
for db in $(find "$work/root" -name site.sqlite | sort); do
  verdict=$(sqlite3 "$db" 'PRAGMA integrity_check;')
  site=${db#"$work/root/"}
  echo "integrity ${site%/site.sqlite}: $verdict"
  [ "$verdict" = "ok" ] || status=1
done
rows=$(build/release/bin/makers_server --list main/vesk_chinese_jp --data "$work/root" | tail -n +2 | wc -l)
echo "rows registered during the load: $rows"
exit $status
