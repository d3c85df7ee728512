#!/usr/bin/env python3
"""Serves a folder (the web build's page) on 127.0.0.1 only.

    python3 scripts/web/serve.py DIR [PORT]     # PORT 0 (default 8080 when not given) picks a free one

Prints the page's URL once it listens. The wasm goes out as application/wasm, which browsers
need to compile it while it downloads. A file with a precompressed copy beside it (FILE.br,
FILE.gz, made by scripts/web/finish_page.py) goes out as that copy, with its Content-Encoding,
to a browser that accepts the encoding; every answer says that it depends on Accept-Encoding,
and that the browser is to ask again before it uses a copy it keeps (a rebuilt page is seen at
the next load).
"""

import email.utils
import functools
import http.server
import os
import sys

# Best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header accepts (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        try:
            if q.startswith("q=") and float(q[2:]) == 0:
                continue
        except ValueError:
            continue
        accepted.add(name.strip().lower())
    return accepted


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if self.path.split("?", 1)[0].endswith("/") and os.path.isfile(index):
                path = index
        if os.path.isfile(path):
            accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for coding, suffix in ENCODINGS:
                if coding in accepted and os.path.isfile(path + suffix):
                    return self.send_file(path + suffix, self.guess_type(path), coding)
        return super().send_head()

    def send_file(self, path, content_type, coding):
        f = open(path, "rb")
        try:
            stat = os.fstat(f.fileno())
            if self.unchanged_since_asked(stat.st_mtime):
                f.close()
                self.send_response(304)
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def unchanged_since_asked(self, mtime):
        asked = self.headers.get("If-Modified-Since")
        if not asked or self.headers.get("If-None-Match"):
            return False
        try:
            since = email.utils.parsedate_to_datetime(asked).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(mtime) <= since

    def end_headers(self):
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # the page's requests are not news
        pass


def serve(directory, port):
    """A server for `directory` on 127.0.0.1:port (0: any free port), not yet serving."""
    handler = functools.partial(PageHandler, directory=directory)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    server = serve(argv[1], int(argv[2]) if len(argv) == 3 else 8080)
    print(f"Blockside is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
