#!/usr/bin/env python3
# Serves a folder as Python's own `python3 -m http.server` does, its
# configuration untouched, on a free port of 127.0.0.1, which it prints
# first. It then prints, for each response, the bytes it sent; with --rate
# (bytes a second) it sends no faster, as a slow school network would. With
# --compress it gzips every file on the way, as a server told to compress
# whatever it sends does (nginx's `gzip_types *`, a school's proxy): the
# page's packed files arrive packed twice, the browser taking off the outer gzip.
import argparse
import email.utils
import functools
import gzip
import http.server
import os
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
    compress = False
    lock = threading.Lock()

    def do_GET(self):
        path = self.translate_path(self.path)
        kind = self.guess_type(path)
        if not (self.compress and os.path.isfile(path) and 'gzip' in self.headers.get('Accept-Encoding', '')):
            return super().do_GET()
        with open(path, 'rb') as file:
            body = gzip.compress(file.read())
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        self.end_headers()
        self.wfile.write(body)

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
    parser.add_argument('--compress', action='store_true')
    arguments = parser.parse_args()
    Handler.rate = arguments.rate
    Handler.compress = arguments.compress
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=arguments.folder))
    server.daemon_threads = True
    print(f'port {server.server_address[1]}', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
