"""The demo portal under demo/: markup the launcher's IE engine takes, references
that reach real files, and the client=1 marker exactly on the server links.

Run with: python3 tests/demo/test_portal.py
"""

import functools
import posixpath
import re
import threading
import unittest
import urllib.parse
import urllib.request
from html.parser import HTMLParser
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

DEMO = Path(__file__).resolve().parents[2] / "demo"
LOGIN_PATH = "/quillmoor/loginexe/index.html"
GAME_PATH = "/quillmoor/game/index.html"
SERVER_TABLE = DEMO / "quillmoor" / "game" / "servers.js"
MARKER = "client=1"  # the launcher looks for this exact text
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
        "param", "source", "track", "wbr"}
REF_ATTRS = {("a", "href"), ("link", "href"), ("area", "href"), ("script", "src"),
             ("img", "src"), ("iframe", "src"), ("frame", "src"), ("form", "action")}
# Tokens that IE9-IE11 reject. Flagged anywhere, strings and comments included:
# the demo scripts keep clear of them there too, which keeps the check simple.
ES2015_TOKENS = [("=>", re.compile(r"=>")), ("`", re.compile(r"`")),
                 ("let ", re.compile(r"\blet\s")), ("const ", re.compile(r"\bconst\s")),
                 ("class ", re.compile(r"\bclass\s"))]
# The login panel keys out RGB(255, 255, 0): such pixels on the page turn into holes.
COLOUR_KEY = re.compile(r"#ff0\b|#ffff00\b|rgba?\(\s*255\s*,\s*255\s*,\s*0\s*[,)]|\byellow\b",
                        re.IGNORECASE)
CSS_URL = re.compile(r"url\(\s*['\"]?([^'\")]+)|@import\s+['\"]([^'\"]+)")


class Page(HTMLParser):
    """One HTML file: its structure problems, references, anchors and scripts."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.doctype = None
        self.problems = []
        self.refs = []        # (tag, value) in document order
        self.anchors = []     # [href, text]
        self.scripts = []     # inline script bodies
        self.head_children = []
        self.metas = []
        self._stack = []
        self._anchor = None
        self._script = None
        self.feed(text)
        self.close()
        self.problems.extend("<%s> never closed" % tag for tag in self._stack)

    def handle_decl(self, decl):
        if self.doctype is None:
            self.doctype = decl

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if self._stack and self._stack[-1] == "head":
            self.head_children.append((tag, attrs))
        if tag == "meta":
            self.metas.append(attrs)
        for ref_tag, attr in REF_ATTRS:
            if tag == ref_tag and attrs.get(attr) is not None:
                self.refs.append((tag, attrs[attr]))
        if tag == "a" and "href" in attrs:
            self._anchor = [attrs["href"], ""]
            self.anchors.append(self._anchor)
        if tag == "script" and "src" not in attrs:
            self._script = []
        if tag not in VOID:
            self._stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            self.problems.append("<%s/> is not a void element" % tag)
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self._stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.problems.append("</%s> closes a void element" % tag)
            return
        if not self._stack or self._stack[-1] != tag:
            self.problems.append("</%s> at line %d closes <%s>" % (
                tag, self.getpos()[0], self._stack[-1] if self._stack else "nothing"))
            return
        self._stack.pop()
        if tag == "a":
            self._anchor = None
        if tag == "script" and self._script is not None:
            self.scripts.append("".join(self._script))
            self._script = None

    def handle_data(self, data):
        if self._anchor is not None:
            self._anchor[1] += data
        if self._script is not None:
            self._script.append(data)


def url_path(file):
    return "/" + file.relative_to(DEMO).as_posix()


def resolve(page_path, ref):
    """The path under the web root that a reference on page_path reaches."""
    joined = urllib.parse.urljoin("http://portal.invalid" + page_path, ref)
    path = urllib.parse.unquote(urllib.parse.urlsplit(joined).path)
    if path.endswith("/"):
        path += "index.html"
    return posixpath.normpath(path)  # clamps at the root, as the server does


def es2015_tokens(source):
    found = []
    for number, line in enumerate(source.splitlines(), 1):
        found.extend("line %d: %r" % (number, name)
                     for name, pattern in ES2015_TOKENS if pattern.search(line))
    return found


def read_text(file):
    return file.read_bytes().decode("utf-8")  # strict: every file must be UTF-8


def html_files():
    return sorted(DEMO.rglob("*.html"))


def pages():
    return {url_path(f): Page(read_text(f)) for f in html_files()}


def server_table():
    return dict(re.findall(r"'(\d+)':\s*'([^']+)'", read_text(SERVER_TABLE)))


def query_value(ref, name):
    values = urllib.parse.parse_qs(urllib.parse.urlsplit(ref).query).get(name)
    return values[0] if values else None


class HelperTest(unittest.TestCase):
    """The checks below are only as good as these two helpers."""

    def test_resolve(self):
        cases = [
            (LOGIN_PATH, "../game/index.html?server=1&client=1#top", GAME_PATH),
            (LOGIN_PATH, "login.css", "/quillmoor/loginexe/login.css"),
            ("/index.html", "quillmoor/loginexe/", LOGIN_PATH),
            (LOGIN_PATH, "/quillmoor/game/game.js", "/quillmoor/game/game.js"),
            (LOGIN_PATH, "../../game/index.html?client=1", "/game/index.html"),
            (LOGIN_PATH, "%2e%2e/%2e%2e/%2e%2e/x", "/x"),
            (GAME_PATH, "./game.js", "/quillmoor/game/game.js"),
        ]
        for page, ref, expected in cases:
            with self.subTest(ref=ref):
                self.assertEqual(resolve(page, ref), expected)

    def test_es2015_scanner(self):
        cases = [
            ("var f = function (a) { return a; };", []),
            ("el.className = 'lit'; var classes = 1;", []),
            ("var f = (a) => a;", ["line 1: '=>'"]),
            ("var s = `x`;", ["line 1: '`'"]),
            ("var a;\nlet b = 1;", ["line 2: 'let '"]),
            ("const c = 1;", ["line 1: 'const '"]),
            ("class Lantern {}", ["line 1: 'class '"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(es2015_tokens(source), expected)


class MarkupTest(unittest.TestCase):
    def test_there_are_pages(self):
        paths = [url_path(f) for f in html_files()]
        for required in ("/index.html", LOGIN_PATH, GAME_PATH):
            self.assertIn(required, paths)

    def test_every_page_is_well_formed_html5_for_the_ie_engine(self):
        for file in html_files():
            with self.subTest(page=url_path(file)):
                raw = file.read_bytes()
                page = Page(raw.decode("utf-8"))
                self.assertEqual(page.problems, [])
                self.assertEqual((page.doctype or "").lower(), "doctype html")
                self.assertTrue(page.head_children, "empty head")
                tag, attrs = page.head_children[0]
                self.assertEqual(tag, "meta", "X-UA-Compatible must come first in head")
                self.assertEqual(attrs.get("http-equiv", "").lower(), "x-ua-compatible")
                self.assertEqual(attrs.get("content"), "IE=edge")
                self.assertIn("utf-8", [m.get("charset", "").lower() for m in page.metas])
                # Browsers only look for the charset in the first 1024 bytes.
                self.assertRegex(raw[:1024], rb"(?i)<meta\s+charset=[\"']?utf-8")

    def test_every_text_file_is_utf8(self):
        for file in DEMO.rglob("*"):
            if file.suffix in (".html", ".css", ".js"):
                with self.subTest(file=url_path(file)):
                    read_text(file)


class ReferenceTest(unittest.TestCase):
    def references(self):
        """(file's url path, reference) for every page and stylesheet."""
        for path, page in pages().items():
            for _, ref in page.refs:
                yield path, ref
        for css in DEMO.rglob("*.css"):
            for match in CSS_URL.finditer(read_text(css)):
                yield url_path(css), match.group(1) or match.group(2)

    def test_references_are_local_and_reach_existing_files(self):
        count = 0
        for path, ref in self.references():
            count += 1
            with self.subTest(page=path, ref=ref):
                parts = urllib.parse.urlsplit(ref)
                self.assertFalse(parts.scheme or parts.netloc, "not a local reference")
                if not parts.path:
                    continue  # a fragment on the page itself
                target = resolve(path, ref)
                self.assertTrue((DEMO / target.lstrip("/")).is_file(), target)
        self.assertGreater(count, 0)

    def test_login_page_keeps_clear_of_the_panel_colour_key(self):
        files = [LOGIN_PATH] + [resolve(LOGIN_PATH, ref) for tag, ref in pages()[LOGIN_PATH].refs
                                if tag in ("link", "script")]
        self.assertGreater(len(files), 1, "login page without its stylesheet or script")
        for path in files:
            with self.subTest(file=path):
                self.assertIsNone(COLOUR_KEY.search(read_text(DEMO / path.lstrip("/"))))


class LoginPageTest(unittest.TestCase):
    def setUp(self):
        self.pages = pages()
        self.login = self.pages[LOGIN_PATH]

    def server_links(self):
        return [(href, text) for href, text in self.login.anchors
                if resolve(LOGIN_PATH, href) == GAME_PATH]

    def test_every_server_link_carries_the_marker(self):
        links = self.server_links()
        self.assertGreaterEqual(len(links), 1)
        for href, _ in links:
            with self.subTest(href=href):
                self.assertIn(MARKER, href)

    def test_only_links_to_the_game_carry_the_marker(self):
        for tag, ref in self.login.refs:
            if MARKER in ref:
                with self.subTest(tag=tag, ref=ref):
                    self.assertEqual(resolve(LOGIN_PATH, ref), GAME_PATH)

    def test_server_links_name_servers_that_the_game_knows(self):
        table = server_table()
        ids = []
        for href, text in self.server_links():
            with self.subTest(href=href):
                server = query_value(href, "server")
                self.assertIn(server, table)
                self.assertIn(table[server], text)
                ids.append(server)
        self.assertEqual(len(ids), len(set(ids)), "two links to the same server")

    def test_root_page_leads_to_the_login_page_without_the_marker(self):
        refs = [ref for tag, ref in self.pages["/index.html"].refs if tag == "a"]
        to_login = [ref for ref in refs if resolve("/index.html", ref) == LOGIN_PATH]
        self.assertTrue(to_login, "no link to the login page")
        for ref in to_login:
            self.assertNotIn(MARKER, ref)


class ScriptTest(unittest.TestCase):
    def test_scripts_use_no_es2015_syntax(self):
        sources = [(url_path(f), read_text(f)) for f in DEMO.rglob("*.js")]
        sources += [(path + " (inline)", body) for path, page in pages().items()
                    for body in page.scripts]
        self.assertTrue(sources)
        for name, source in sources:
            with self.subTest(script=name):
                self.assertEqual(es2015_tokens(source), [])


class QuietHandler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class ServedPortalTest(unittest.TestCase):
    """The portal as the launcher meets it: over HTTP, links resolved against the page URL."""

    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=str(DEMO))
        cls.server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()
        cls.base = "http://127.0.0.1:%d" % cls.server.server_address[1]
        cls.opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.thread.join(10)

    def fetch(self, url):
        with self.opener.open(url, timeout=10) as response:
            return response.status, response.read().decode("utf-8")

    def test_login_page_and_every_server_link_are_served(self):
        login_url = self.base + LOGIN_PATH
        self.assertNotIn(MARKER, login_url)
        status, body = self.fetch(login_url)
        self.assertEqual(status, 200)
        links = [href for href, _ in Page(body).anchors if MARKER in href]
        self.assertTrue(links, "served login page has no server link")
        for href in links:
            game_url = urllib.parse.urljoin(login_url, href)
            with self.subTest(url=game_url):
                self.assertIn(MARKER, game_url)
                self.assertEqual(urllib.parse.urlsplit(game_url).path, GAME_PATH)
                status, game = self.fetch(game_url)
                self.assertEqual(status, 200)
                self.assertIn("<canvas", game)
                # The game's own files resolve against the address with its query.
                for _, ref in Page(game).refs:
                    if urllib.parse.urlsplit(ref).path:
                        self.assertEqual(self.fetch(urllib.parse.urljoin(game_url, ref))[0], 200)


if __name__ == "__main__":
    unittest.main()
