#!/usr/bin/env bash
# Builds the game for the browser and serves it:
#
#   scripts/serve-web.sh [--no-build] [--bind ADDRESS] [--port N]
#
# Serves build-web/site on 127.0.0.1:8080 (or $PORT, or --port) and prints the address.
# To play on a phone on the same network, bind to this machine's address on that network
# (or --bind 0.0.0.0 for every address) and open http://THAT-ADDRESS:PORT/ on the phone;
# anyone on that network can then reach the page. --no-build serves the site as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
site=$out/site
bind=127.0.0.1
port=${PORT:-8080}
build=1
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0 ;;
    --bind) bind=${2:?--bind needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "serve-web: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if [ "$build" -eq 1 ]; then
  "$root/scripts/build-web.sh"
fi
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: no site in $site (run scripts/build-web.sh)" >&2
  exit 1
fi
command -v python3 >/dev/null || { echo "serve-web: python3 is needed to serve the site" >&2; exit 1; }

shown=$bind
[ "$bind" = 0.0.0.0 ] && shown=$(hostname -I 2>/dev/null | awk '{print $1}')
echo "serve-web: serving $site"
echo "serve-web: open http://${shown:-$bind}:$port/   (Ctrl-C stops)"
# python's server knows .wasm as application/wasm from 3.8 on; the table below makes sure,
# and nothing is cached, so a rebuilt game is loaded at once.
exec python3 - "$site" "$bind" "$port" <<'PY'
import functools
import http.server
import sys

site, bind, port = sys.argv[1], sys.argv[2], int(sys.argv[3])

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

server = http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=site))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
