#!/usr/bin/env python3
# Serves a folder as Python's own `python3 -m http.server` does, its
# configuration untouched, on a free port of 127.0.0.1, which it prints
# first. It then prints, for each response, the bytes it sent; with --rate
# (bytes a second) it sends no faster, as a slow school network would.
import argparse
import functools
import http.server
import sys
import threading
import time


class Paced:
    """The connection's writer, counting what goes through it and pacing it."""

    def __init__(self, out, rate):
        self.out, self.rate, self.sent, self.start = out, rate, 0, time.monotonic()

    def write(self, data):
        view = memoryview(data)
        step = 16384 if self.rate else len(view) or 1
        for at in range(0, len(view), step):
            self.out.write(view[at:at + step])
            self.sent += len(view[at:at + step])
            if self.rate:
                due = self.start + self.sent / self.rate
                time.sleep(max(0.0, due - time.monotonic()))
        return len(view)

    def __getattr__(self, name):
        return getattr(self.out, name)


class Handler(http.server.SimpleHTTPRequestHandler):
    rate = 0
    lock = threading.Lock()

    def setup(self):
        super().setup()
        self.wfile = Paced(self.wfile, self.rate)

    def handle_one_request(self):
        before = self.wfile.sent
        super().handle_one_request()
        if self.wfile.sent > before:
            with self.lock:
                print(f'sent {self.wfile.sent - before} {self.path}', flush=True)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('--rate', type=float, default=0)
    arguments = parser.parse_args()
    Handler.rate = arguments.rate
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=arguments.folder))
    server.daemon_threads = True
    print(f'port {server.server_address[1]}', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
