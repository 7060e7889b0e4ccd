#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""An RFC 3161 time-stamping authority on the loopback address, for the
release tests: each POSTed request is answered by `openssl ts -reply` with
the TSA configuration given. Picks a free port and writes its URL to
URL_FILE; ends on SIGTERM, or by itself after LIFETIME seconds.

Usage: time_stamping_authority.py OPENSSL_CONFIG URL_FILE LIFETIME
"""
import http.server
import os
import subprocess
import sys
import tempfile
import threading


def main():
    config, url_file, lifetime = sys.argv[1], sys.argv[2], float(sys.argv[3])

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            with tempfile.TemporaryDirectory() as folder:
                query_file = os.path.join(folder, "query.tsq")
                reply_file = os.path.join(folder, "reply.tsr")
                with open(query_file, "wb") as out:
                    out.write(query)
                made = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", query_file,
                                       "-out", reply_file], capture_output=True)
                if made.returncode != 0:
                    self.send_error(500, made.stderr.decode(errors="replace")[-200:])
                    return
                with open(reply_file, "rb") as reply:
                    body = reply.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *arguments):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Timer(lifetime, server.shutdown).start()
    with open(url_file + ".new", "w") as out:
        out.write(f"http://127.0.0.1:{server.server_address[1]}/\n")
    os.replace(url_file + ".new", url_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
