"""A tiny HTTP server on 127.0.0.1 standing in for the game portal."""

import http.server
import threading

from .waiting import wait_until


class RecordingServer:
    """Serves fixed pages from a thread and records every request's path.

    pages maps a path (with or without its query) to (content type, body); the
    body is str (sent as UTF-8) or bytes. Anything else is answered with 404.
    Port 0 (the default) picks a free port: tests never rely on a fixed one.
    """

    def __init__(self, pages=None, port=0):
        self.pages = dict(pages or {})
        self._paths = []
        self._lock = threading.Lock()
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port), self._handler())
        self._server.daemon_threads = True
        self._thread = None

    @property
    def port(self):
        return self._server.server_address[1]

    def url(self, path="/"):
        return f"http://127.0.0.1:{self.port}{path}"

    @property
    def paths(self):
        with self._lock:
            return list(self._paths)

    def wait_for_path(self, predicate, timeout=30.0):
        """Waits until a recorded path satisfies predicate and returns it."""
        def match():
            return next((p for p in self.paths if predicate(p)), None)
        return wait_until(match, timeout, what="a matching request")

    def _record(self, path):
        with self._lock:
            self._paths.append(path)

    def _page(self, path):
        return self.pages.get(path) or self.pages.get(path.split("?", 1)[0])

    def _handler(self):
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server._record(self.path)
                page = server._page(self.path)
                if page is None:
                    self.send_error(404)
                    return
                content_type, body = page
                data = body.encode("utf-8") if isinstance(body, str) else body
                self.send_response(200)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        return Handler

    def start(self):
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        if self._thread:
            self._server.shutdown()
            self._thread.join()
            self._thread = None
        self._server.server_close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
