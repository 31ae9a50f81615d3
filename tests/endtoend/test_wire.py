"""The bytes that go out."""
from case import Case
from servers import page, reply


class Wire(Case):
    def test_nothing_but_what_is_told(self):
        server = self.server({"/doc.htm": reply(200, "OK", page("/a.htm", "/none.htm")), "/a.htm": reply()})
        host = "localhost:%d" % server.port
        p = self.program()
        p.open("http://%s/doc.htm" % host)
        p.check()
        lines = b"\r\nHost: %s\r\nAccept: */*\r\n\r\n" % host.encode()
        self.assertEqual(server.raw(), [b"GET /doc.htm HTTP/1.1" + lines, b"HEAD /a.htm HTTP/1.1" + lines,
                                        b"HEAD /none.htm HTTP/1.1" + lines, b"GET /none.htm HTTP/1.1" + lines])

    def test_line_breaks_of_an_address_stay_out_of_the_request(self):
        server = self.server({"*": reply()})
        self.scratch.document("http://127.0.0.1:9/d.htm", [server.url("a\tb\x01c"), server.url("x y")])
        p = self.program()
        p.check()
        self.assertEqual([t for _, t in server.asked()], [b"/a%09b%01c", b"/x%20y"])

    def test_credentials_of_a_link(self):
        server = self.server({"*": reply()})
        self.scratch.document("http://127.0.0.1:9/d.htm", ["http://me:word@127.0.0.1:%d/a" % server.port, server.url("b")])
        p = self.program()
        p.check()
        first, second = server.raw()
        self.assertIn(b"\r\nAuthorization: Basic bWU6d29yZA==\r\n", first)
        self.assertIn(b"Host: 127.0.0.1:%d\r\n" % server.port, first)
        self.assertNotIn(b"Authorization", second)

    def test_connections_are_kept(self):
        server = self.server({"*": reply()})
        self.scratch.document("http://127.0.0.1:9/d.htm", [server.url("n%d" % n) for n in range(30)])
        p = self.program()
        p.check()
        self.assertEqual({number for number, _ in server.requests}, {1})
