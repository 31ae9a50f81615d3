#include <stdlib.h>

#include "platform_linux/http_fixture.h"

namespace qv {
namespace {

TEST_F(HttpExchanges, RequestsHoldJustTheirLines) {
    ScriptedServer server(Always(kEmptyReply));
    Open(server.Url("/d/page.htm"));
    Probe(server.Url("/d/page.htm"));
    const std::string lines = " /d/page.htm HTTP/1.1\r\nHost: " + server.Authority() + "\r\nAccept: */*\r\n\r\n";
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"GET" + lines, "HEAD" + lines}));
}

TEST_F(HttpExchanges, TheOrderOfTheLinesStays) {
    ScriptedServer server(Always(kEmptyReply));
    http.SetURL(server.Url("/"));
    http.OtherHeaders = "Host: h\r\nUser-Agent: Zephon/5\r\nAccept: */*\r\nProxy-Authorization: Basic eA==\r\n";
    http.User = "u";
    http.SetAction(HTTP1::Head);
    EXPECT_EQ(server.Requests().at(0),
              "HEAD / HTTP/1.1\r\nHost: h\r\nUser-Agent: Zephon/5\r\nAccept: */*\r\n"
              "Proxy-Authorization: Basic eA==\r\nAuthorization: Basic dTo=\r\n\r\n");
}

TEST_F(HttpExchanges, OnlyAMissingHostIsAdded) {
    ScriptedServer server(Always(kEmptyReply));
    http.SetURL(server.Url(""));
    http.SetAction(HTTP1::Get);
    EXPECT_EQ(server.Requests().at(0), "GET / HTTP/1.1\r\nHost: " + server.Authority() + "\r\n\r\n");
}

TEST_F(HttpExchanges, AHeaderWithoutAValueIsSent) {
    ScriptedServer server(Always(kEmptyReply));
    http.SetURL(server.Url("/"));
    http.OtherHeaders = "Host: h\r\nAccept:\r\nX-Empty: \r\nX-Mark;\r\n: nameless\r\n";
    http.SetAction(HTTP1::Head);
    EXPECT_EQ(server.Requests().at(0), "HEAD / HTTP/1.1\r\nHost: h\r\nAccept:\r\nX-Empty:\r\n\r\n");
}

TEST_F(HttpExchanges, NoLineCanBeSlippedIn) {
    ScriptedServer server(Always(kEmptyReply));
    http.SetURL(server.Url("/a b\r\nX-Evil: 1\r\n\r\nGET /c"));
    http.OtherHeaders = "Host: h\nX-Evil: 2\rX-Evil: 3\r\nAccept: */*\r\n";
    http.User = "u\r\nX-Evil: 4";
    http.SetAction(HTTP1::Head);
    ASSERT_EQ(server.Requests().size(), 1U);
    EXPECT_EQ(server.Requests()[0],
              "HEAD /a%20b%0D%0AX-Evil:%201%0D%0A%0D%0AGET%20/c HTTP/1.1\r\n"
              "Host: h%0AX-Evil: 2%0DX-Evil: 3\r\nAccept: */*\r\nAuthorization: Basic dQ0KWC1FdmlsOiA0Og==\r\n\r\n");
}

TEST_F(HttpExchanges, ThePathGoesAsItStands) {
    ScriptedServer server(Always(kEmptyReply));
    const std::vector<std::string> paths = {"/a/../b/./c",    "//double//",    "/%zz%41",
                                            "/q?a=b&c=%20?d", "/\xC3\xA9\xFF", "/[x]{y}|\\^`"};
    for (const auto& path : paths) Probe(server.Url(path));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(requests[i].substr(0, requests[i].find("\r\n")), "HEAD " + paths[i] + " HTTP/1.1");
}

TEST_F(HttpExchanges, AVeryLongPathGoesWhole) {
    ScriptedServer server(Always(kEmptyReply));
    const std::string path = "/" + std::string(64 * 1024, 'p');
    Probe(server.Url(path));
    ExpectSuccess("HTTP/1.1 200 OK");
    EXPECT_EQ(server.Requests().at(0).find("HEAD " + path + " HTTP/1.1\r\n"), 0U);
}

TEST_F(HttpExchanges, AProxyIsAskedForTheWholeAddress) {
    ScriptedServer server(Always(kEmptyReply));
    http.ProxyServer = "127.0.0.1";
    http.ProxyPort = server.Port();
    Probe("http://far.example/x?y");
    ExpectSuccess("HTTP/1.1 200 OK");
    Open("http://other.example:81");
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{
                                     "HEAD http://far.example/x?y HTTP/1.1\r\nHost: far.example:80\r\nAccept: */*\r\n\r\n",
                                     "GET http://other.example:81/ HTTP/1.1\r\nHost: other.example:81\r\nAccept: */*\r\n\r\n"}));
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(HttpExchanges, NoProxyComesFromTheEnvironment) {
    ScriptedServer server(Always(kEmptyReply));
    setenv("http_proxy", "http://127.0.0.1:9/", 1);
    setenv("ALL_PROXY", "http://127.0.0.1:9/", 1);
    Probe(server.Url("/"));
    unsetenv("http_proxy");
    unsetenv("ALL_PROXY");
    ExpectSuccess("HTTP/1.1 200 OK");
}

TEST_F(HttpExchanges, CookiesAndRedirectsAreLeftToOthers) {
    ScriptedServer server(Always("HTTP/1.1 302 Found\r\nLocation: /b\r\nSet-Cookie: a=b\r\nContent-Length: 0\r\n\r\n"));
    Open(server.Url("/a"));
    EXPECT_EQ(error.LastErrorNumber, 302);
    EXPECT_EQ(error.LastErrorText, "302 Found");
    EXPECT_EQ(told, (Told{"connected", "Location: /b", "Set-Cookie: a=b", "Content-Length: 0", ": ", "end"}));
    Open(server.Url("/c"));
    ASSERT_EQ(server.Requests().size(), 2U);
    EXPECT_EQ(server.Requests()[1].find("Cookie"), std::string::npos);
}

TEST_F(HttpExchanges, ABodyIsNotDecoded) {
    ScriptedServer server(Always("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nnot."));
    Open(server.Url("/"));
    ExpectSuccess("HTTP/1.1 200 OK");
    EXPECT_EQ(body, "not.");
}

TEST_F(HttpExchanges, AddressesThatCannotBeAskedForFail) {
    ScriptedServer server(Always(kEmptyReply));
    for (const std::string host : {"", "a b", "a\tb", "a\"b", "h?x=1", "h#f", "u@h", "a%41", "<h>", "h\\x", "a\nb"}) {
        http.SetURL(server.Url("/"));
        http.SetURLServer(host);
        told.clear();
        http.SetAction(HTTP1::Get);
        ExpectFailure(kErrorOther, "Invalid address");
    }
    for (const std::string host : {"\xFF\xFE", "a:b", "[::1", "]["}) {
        http.SetURL(server.Url("/"));
        http.SetURLServer(host);
        http.SetAction(HTTP1::Get);
        EXPECT_EQ(error.LastErrorNumber, kErrorOther) << host;
        EXPECT_NE(error.LastErrorText.find(' '), std::string::npos) << error.LastErrorText;
    }
    for (const std::string scheme : {"https", "ftp", "file", ""}) {
        http.SetURL(server.Url("/"));
        http.SetURLScheme(scheme);
        told.clear();
        http.SetAction(HTTP1::Get);
        ExpectFailure(kErrorOther, "Invalid address");
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(HttpExchanges, ConnectionsAreKeptUntilTheReset) {
    ScriptedServer server(Always("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
    Open(server.Url("/1"));
    ProbeByGet(server.Url("/2"));
    Open(server.Url("/3"));
    EXPECT_EQ(server.Connections(), 1);
    http.SetAction(HTTP1::Reset);
    Open(server.Url("/4"));
    ExpectSuccess("HTTP/1.1 200 OK");
    EXPECT_EQ(server.Connections(), 2);
}

TEST_F(HttpExchanges, AConnectionThatTheServerGaveUpIsReplaced) {
    ScriptedServer server([](Connection& c) {
        c.ReadRequest();
        c.Send(kEmptyReply);
        if (c.number == 1) c.ReadRequest();  // closes with the second request unanswered
    });
    Probe(server.Url("/1"));
    Probe(server.Url("/2"));
    ExpectSuccess("HTTP/1.1 200 OK");
    EXPECT_EQ(server.Connections(), 2);
}

}  // namespace
}  // namespace qv
