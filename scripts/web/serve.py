#!/usr/bin/env python3
"""Serves a folder (the web build's page) on 127.0.0.1 only.

    python3 scripts/web/serve.py DIR [PORT]     # PORT 0 (default 8080 when not given) picks a free one

Prints the page's URL once it listens. The wasm goes out as application/wasm, which browsers
need to compile it while it downloads.
"""

import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream"}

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
