#!/usr/bin/env bash
# The clip content list over HTTP at 50 connections: the makers' server (release build, seeded
# data root) against nginx serving the same bytes as a file, both on loopback, measured with
# wrk; then the server's rate again while bench_server_idle holds 10,000 idle keep-alive
# connections open. Prints the rates and their ratios; exits 1 when the server reaches less than
# 0.8 of nginx's requests per second, or less than 0.8 of its own rate while the idle
# connections are held, or when any of them was dropped. Installs wrk, nginx and curl from
# Debian when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

connections=50
threads=4
seconds=${BENCH_SECONDS:-10}
goal=0.8
idle_connections=${IDLE_CONNECTIONS:-10000}
keep_alive_requests=100000  # the same for both servers

need=()
for tool in wrk nginx curl; do command -v "$tool" >/dev/null || need+=("$tool"); done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release --target makers_server bench_server_idle >/dev/null

work=$(mktemp -d)
server_pid=""
nginx_pid=""
idle_pid=""
cleanup() {
  [ -n "$idle_pid" ] && kill "$idle_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The bench's own keys, never the shipped ones.
pw="nginx-bench-pw"
cat > "$work/settings.json" <<JSON
{"vesk_url_pw": "$pw", "vesk_crypto_pw": "bench-clip-key16", "pelto_zip_pw": "bench-zip-pw",
 "makers_server_keep_alive_max_requests": $keep_alive_requests,
 "makers_server_keep_alive_timeout_s": $((seconds * 3 + 60))}
JSON
build/release/bin/makers_server --seed --data "$work/root" --settings "$work/settings.json" >/dev/null
build/release/bin/makers_server --data "$work/root" --port 0 --settings "$work/settings.json" \
  > "$work/server.out" 2> "$work/server.err" &
server_pid=$!
for _ in $(seq 100); do grep -q '^listening on' "$work/server.out" && break; sleep 0.05; done
port=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$port" ] || { echo "the makers' server did not start" >&2; cat "$work/server.err" >&2; exit 2; }
list_url="http://127.0.0.1:$port/wuxlor/vesk_chinese_test/get_vesk_content_list.php"

mkdir -p "$work/www"
curl -sf -X POST --data-urlencode "pw=$pw" "$list_url" -o "$work/www/list.json"
# nginx's workers may run as another user.
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/list.json"

nginx_port=""
for p in $(seq 18080 18180); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then nginx_port=$p; break; fi
done
[ -n "$nginx_port" ] || { echo "no free port for nginx" >&2; exit 2; }
cat > "$work/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx.err;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests $keep_alive_requests;
  client_body_temp_path $work/tmp_body;
  proxy_temp_path $work/tmp_proxy;
  fastcgi_temp_path $work/tmp_fastcgi;
  uwsgi_temp_path $work/tmp_uwsgi;
  scgi_temp_path $work/tmp_scgi;
  server { listen 127.0.0.1:$nginx_port; root $work/www; }
}
CONF
nginx -c "$work/nginx.conf" &
nginx_pid=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$nginx_port/list.json" -o "$work/nginx.json" && break; sleep 0.05; done
cmp -s "$work/www/list.json" "$work/nginx.json" || { echo "nginx does not serve the list" >&2; exit 2; }

cat > "$work/post.lua" <<LUA
wrk.method = "POST"
wrk.body = "pw=$pw"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
LUA
rate() { wrk -t"$threads" -c"$connections" -d"${seconds}s" "$@" | sed -n 's/^Requests\/sec: *//p'; }
# A short warm-up of each first, so neither is measured while it is still starting up.
wrk -t"$threads" -c"$connections" -d2s -s "$work/post.lua" "$list_url" > /dev/null
wrk -t"$threads" -c"$connections" -d2s "http://127.0.0.1:$nginx_port/list.json" > /dev/null
server_rate=$(rate -s "$work/post.lua" "$list_url")
nginx_rate=$(rate "http://127.0.0.1:$nginx_port/list.json")

# The same again while many idle connections are held open.
build/release/bin/bench_server_idle "$port" "$idle_connections" $((seconds + 5)) \
  > "$work/idle.out" 2> "$work/idle.err" &
idle_pid=$!
for _ in $(seq 600); do grep -q '^holding' "$work/idle.out" && break; sleep 0.1; done
grep -q '^holding' "$work/idle.out" || { echo "the idle connections were not opened" >&2; cat "$work/idle.err" >&2; exit 2; }
idle_rate=$(rate -s "$work/post.lua" "$list_url")
idle_status=0
wait "$idle_pid" || idle_status=1

bytes=$(stat -c %s "$work/www/list.json")
echo "clip content list ($bytes bytes), $connections connections, ${seconds}s each:"
echo "  makers_server: $server_rate requests/s"
echo "  nginx:         $nginx_rate requests/s"
echo "  makers_server with $idle_connections idle connections held: $idle_rate requests/s"
sed 's/^/  /' "$work/idle.out" | grep held || true
awk -v s="$server_rate" -v n="$nginx_rate" -v i="$idle_rate" -v g="$goal" -v held="$idle_status" 'BEGIN {
  r = s / n; k = i / s
  printf "  ratio to nginx:               %.2f (goal >= %.2f)\n", r, g
  printf "  ratio with idle connections:  %.2f (goal >= %.2f)\n", k, g
  exit (r >= g && k >= g && held == 0) ? 0 : 1 }'
