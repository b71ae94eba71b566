#!/usr/bin/env python3
"""Serves the staged page (build/web) the way a real host should, with Python's standard library:

- a file's pre-compressed copy (file.br, else file.gz, written by the build) when the browser
  accepts that encoding, sent as it is with `Content-Encoding` and `Vary: Accept-Encoding`;
- `Cache-Control: public, max-age=31536000, immutable` for names carrying a content hash
  (they never change: a new build has new names), and `no-cache` for everything else (the page,
  the service worker, the manifest, the icons, the services' configuration), so the browser asks
  again each time and gets a 304 when nothing changed;
- the types a browser insists on (application/wasm for streaming compilation, the manifest's).

    serve.py [--bind HOST] [--port PORT] [ROOT]      (default 127.0.0.1:8080, build/web)
"""

import argparse
import email.utils
import functools
import http.server
import io
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
LONG_LIVED = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # preferred first


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (those with q=0 left out)."""
    accepted = set()
    for part in (header or "").split(","):
        fields = [field.strip() for field in part.split(";")]
        coding = fields[0].lower()
        quality = 1.0
        for field in fields[1:]:
            if field.startswith("q="):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        if coding and quality > 0.0:
            accepted.add(coding)
    return accepted


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: on a phone's link each new connection costs round trips before the first byte.
    protocol_version = "HTTP/1.1"
    # Headers and body go out in two writes: with Nagle's algorithm the body of a small file on a
    # kept-alive connection waits for the client's delayed ACK of the headers (some 40 ms).
    disable_nagle_algorithm = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                self.send_response(301)
                self.send_header("Location", self.path.split("?", 1)[0] + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        served, encoding = path, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        variants = [(coding, path + suffix) for coding, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        for coding, candidate in variants:
            if coding in accepted:
                served, encoding = candidate, coding
                break
        modified = int(os.stat(path).st_mtime)
        if self.not_modified_since(modified):
            self.send_response(304)
            self.send_caching_headers(path, modified, bool(variants))
            self.end_headers()
            return None
        try:
            file = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_caching_headers(path, modified, bool(variants))
        self.end_headers()
        return file

    def not_modified_since(self, modified):
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            return email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError, IndexError, OverflowError):
            return False

    def send_caching_headers(self, path, modified, has_variants):
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.send_header("Cache-Control", LONG_LIVED if HASHED.search(os.path.basename(path)) else REVALIDATE)
        if has_variants:
            self.send_header("Vary", "Accept-Encoding")


class QuietPageHandler(PageHandler):
    def log_message(self, *args):
        pass


def handler_for(root, quiet=False, overrides=None):
    """The handler class for ROOT; `overrides` (for tests) maps request paths to bytes served instead."""
    base = QuietPageHandler if quiet else PageHandler
    if overrides:
        class OverridingHandler(base):
            def send_head(self):
                body = overrides.get(self.path.split("?", 1)[0])
                if body is None:
                    return super().send_head()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(self.path.split("?", 1)[0]))
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", REVALIDATE)
                self.end_headers()
                return io.BytesIO(body)
        base = OverridingHandler
    return functools.partial(base, directory=str(root))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("root", nargs="?", default="build/web")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit("serve.py: no page in %s (make web builds it)" % args.root)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler_for(args.root))
    print("serve.py: %s at http://%s:%d/ (Ctrl-C stops)" % (args.root, args.bind, args.port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
