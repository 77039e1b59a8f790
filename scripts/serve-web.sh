#!/usr/bin/env bash
# Builds the game for the browser and serves it:
#
#   scripts/serve-web.sh [--no-build] [--bind ADDRESS] [--port N] [--https]
#
# Serves build-web/site on 127.0.0.1:8080 (or $PORT, or --port) and prints the address.
# To play on a phone on the same network, bind to this machine's address on that network
# (or --bind 0.0.0.0 for every address) and open http://THAT-ADDRESS:PORT/ on the phone;
# anyone on that network can then reach the page. --no-build serves the site as it is.
# Installing the game and playing offline need https (or this machine itself): --https
# serves it with a self-signed certificate for this machine's names and addresses, made once
# with openssl in build-web/cert; the phone asks once whether to trust it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
site=$out/site
bind=127.0.0.1
port=${PORT:-8080}
build=1
https=0
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0 ;;
    --bind) bind=${2:?--bind needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --https) https=1 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
tls=()
scheme=http
if [ "$https" -eq 1 ]; then
  if ! command -v openssl >/dev/null; then
    echo "serve-web: installing openssl"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends openssl
  fi
  cert=$out/cert
  if [ ! -f "$cert/cert.pem" ] || [ ! -f "$cert/key.pem" ]; then
    mkdir -p "$cert"
    names="DNS:localhost,DNS:$(hostname),IP:127.0.0.1"
    for ip in $(hostname -I 2>/dev/null); do names="$names,IP:$ip"; done
    openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Fishbone on $(hostname)" \
      -addext "subjectAltName=$names" -keyout "$cert/key.pem" -out "$cert/cert.pem" 2>/dev/null
    chmod 600 "$cert/key.pem"
    echo "serve-web: made a self-signed certificate for $names in $cert"
  fi
  tls=(--cert "$cert/cert.pem" --key "$cert/key.pem")
  scheme=https
fi
echo "serve-web: serving $site"
echo "serve-web: open $scheme://${shown:-$bind}:$port/   (Ctrl-C stops)"
exec python3 "$root/scripts/site_server.py" "$site" --bind "$bind" --port "$port" "${tls[@]}"
