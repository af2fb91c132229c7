"""Serves a built site on 127.0.0.1 and prints its address.

    serve_site.py SITE [PORT]

The best list a player keeps lives in the browser under the page's
address, so the port stays the same from run to run (8437 unless given);
port 0 takes a free one."""

import functools
import http.server
import sys
from pathlib import Path

DEFAULT_PORT = 8437


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".jsdos": "application/zip",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".json": "application/json",
    }

    def end_headers(self):
        # A rebuilt program or page must reach the browser at once.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    site = Path(sys.argv[1])
    if not (site / "index.html").is_file():
        sys.exit(f"{site} holds no built site: run make web")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else DEFAULT_PORT
    handler = functools.partial(SiteHandler, directory=str(site))
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit(f"Cannot serve on 127.0.0.1:{port}: {error.strerror}. "
                 "Give another port with WEB_PORT=N (the best list kept in the "
                 "browser belongs to the address it was played at).")
    print(f"TESSMORA in the browser: http://127.0.0.1:{server.server_port}/", flush=True)
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("The server has stopped.", flush=True)
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
