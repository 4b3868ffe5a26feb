#!/usr/bin/env python3
"""Serves the site folder over HTTP on one address, as any static host would: the right types for
the wasm and the manifest (a browser compiles wasm while it downloads only when it is typed so),
and no-cache so that a rebuilt page is seen at the next load (the service worker keeps its own
copy for offline play).

    tools/web-serve.py SITE [--host 127.0.0.1] [--port 8000]
"""
import argparse
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    server.verbose = not args.quiet
    host, port = server.server_address[:2]
    print("Serving %s at http://%s:%d/" % (args.site, host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
