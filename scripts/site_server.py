#!/usr/bin/env python3
"""Serves the game's site (scripts/serve-web.sh starts it; the browser tests too).

    site_server.py SITE [--bind ADDRESS] [--port N] [--cert CERT.pem --key KEY.pem]

A file with a .gz beside it is sent as that, with Content-Encoding: gzip, to a browser that
takes gzip. Files whose names carry their content's hash (name.0123456789abcdef.ext) may be kept
by the browser for a year; every other file (the page, its service worker, the manifest, the
icons) is checked again on each visit, so a new version is seen at once. With --cert and --key
it speaks https. Prints "site_server: serving on PORT" once it listens (port 0 picks a free one).
"""
import argparse
import functools
import http.server
import os
import re
import ssl
import sys

HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):  # quiet: one line a request is too many for a game's page
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "not found")
            return None
        ext = os.path.splitext(path)[1]
        send = path
        gzipped = False
        takes = self.headers.get("Accept-Encoding", "")
        if os.path.isfile(path + ".gz") and re.search(r"\bgzip\b", takes):
            send, gzipped = path + ".gz", True
        try:
            f = open(send, "rb")
        except OSError:
            self.send_error(404, "not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if os.path.isfile(path + ".gz"):
            self.send_header("Vary", "Accept-Encoding")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        if HASHED.search(os.path.basename(path)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def main():
    parser = argparse.ArgumentParser(description="Serves the game's site.")
    parser.add_argument("site")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"site_server: no site in {args.site} (run scripts/build-web.sh)", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer(
        (args.bind, args.port), functools.partial(Handler, directory=args.site))
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(f"site_server: serving on {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
