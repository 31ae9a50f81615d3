#include <gtest/gtest.h>

#include "fakes/fake_files.h"
#include "fakes/fake_http1.h"
#include "platform/files.h"
#include "platform/http1.h"
#include "platform/ip_info1.h"
#include "platform/url_parts.h"

namespace qv {
namespace {

using Lines = std::vector<std::string>;

TEST(HeaderLinesTest, AreTakenApartAtCrLfAlone) {
    EXPECT_EQ(RequestHeaderLines("Host: h:1\r\nAccept: */*\r\n"), (Lines{"Host: h:1", "Accept: */*"}));
    EXPECT_EQ(RequestHeaderLines("A: b"), Lines{"A: b"});
    EXPECT_EQ(RequestHeaderLines("\r\n\r\nA: b\r\n\r\n"), Lines{"A: b"});
    EXPECT_EQ(RequestHeaderLines(""), Lines{});
}

TEST(HeaderLinesTest, HoldNoControlCharacter) {
    EXPECT_EQ(RequestHeaderLines("A: b\nC: d\r\n"), Lines{"A: b%0AC: d"});
    EXPECT_EQ(RequestHeaderLines("A: b\rC: d\r\n"), Lines{"A: b%0DC: d"});
    EXPECT_EQ(RequestHeaderLines("A:\tb\x7F\r\n"), Lines{"A:%09b%7F"});
    EXPECT_EQ(RequestHeaderLines(std::string("A: b\0c\r\n", 8)), Lines{"A: b%00c"});
    EXPECT_EQ(RequestHeaderLines("A: \xC3\xA9\xFF\r\n"), Lines{"A: \xC3\xA9\xFF"});
}

TEST(RequestTargets, LoseTheFragmentWhereverItBegins) {
    EXPECT_EQ(RequestTarget("#top"), "/");
    EXPECT_EQ(RequestTarget("/a?b#c#d"), "/a?b");
    EXPECT_EQ(RequestTarget("?x=1"), "/?x=1");
    EXPECT_EQ(RequestTarget("/a/../b//c"), "/a/../b//c");
    EXPECT_EQ(RequestTarget("/%41%zz"), "/%41%zz");
    EXPECT_EQ(RequestTarget(std::string("/a\0b\t", 5)), "/a%00b%09");
}

TEST(AuthorizationTest, IsTheBasicValueOfUserAndPassword) {
    LastError error;
    FakeHttp1 http(error);
    EXPECT_EQ(http.Authorization(), "Basic Og==");
    http.User = "name";
    http.Password = "pass:word";
    EXPECT_EQ(http.Authorization(), "Basic bmFtZTpwYXNzOndvcmQ=");
    http.User = std::string(300, 'u');
    http.Password.clear();
    EXPECT_EQ(http.Authorization().find('\n'), std::string::npos);
    EXPECT_EQ(http.Authorization().size(), std::string("Basic ").size() + 404);
}

TEST(UrlPropertyTest, IsTakenApartWhenItIsWritten) {
    LastError error;
    FakeHttp1 http(error);
    http.SetURL("http://h:81/p");
    http.SetURLServer("other");
    http.SetURLPath("/q");
    http.SetURLScheme("HTTP");
    EXPECT_EQ(http.URL(), "http://h:81/p");
    EXPECT_EQ(http.URLServer() + http.URLPath() + http.URLScheme(), "other/qHTTP");
    http.SetURL("http://h/p");
    EXPECT_EQ(http.URLServer() + http.URLPath() + http.URLScheme(), "h/phttp");
    EXPECT_EQ(http.URLPort(), 80);
}

TEST(SplitUrlTest, TakesOnlyDigitsForAPort) {
    EXPECT_EQ(SplitUrl("http://h:65535/").Port, 65535);
    for (const std::string server : {"h:0", "h:65536", "h:-5", "h:+5", "h:8x", "h:99999999999999999999", "[::1]"}) {
        const UrlParts parts = SplitUrl("http://" + server + "/x");
        EXPECT_EQ(parts.Server, server);
        EXPECT_EQ(parts.Port, 80) << server;
        EXPECT_EQ(parts.Path, "/x");
    }
    EXPECT_EQ(SplitUrl("http://[::1]:8080?q:9").Server, "[::1]?q:9");
    EXPECT_EQ(SplitUrl("http://[::1]:8080?q:9").Port, 8080);
}

TEST(SplitUrlTest, FindsCredentialsInFrontOfTheHostOnly) {
    EXPECT_EQ(SplitUrl("http://u@h/a@b"), (UrlParts{"http", "u", "", "h", 80, "/a@b"}));
    EXPECT_EQ(SplitUrl("http://a@b@h:1/"), (UrlParts{"http", "a@b", "", "h", 1, "/"}));
    EXPECT_EQ(SplitUrl("http://%75:%70@h"), (UrlParts{"http", "%75", "%70", "h", 80, ""}));
    EXPECT_EQ(SplitUrl("http://h?m=a@b"), (UrlParts{"http", "", "", "h?m=a@b", 80, ""}));
    EXPECT_EQ(SplitUrl("h.dom/x"), (UrlParts{"http", "", "", "h.dom", 80, "/x"}));
    EXPECT_EQ(SplitUrl("://"), (UrlParts{"", "", "", "", 80, ""}));
}

TEST(HostNames, AreImpossibleByTheirLabels) {
    const std::string longest(63, 'x');
    for (const std::string& name : {std::string("h"), std::string("a.b."), std::string("a-b_c.9"), longest + "." + longest,
                                    std::string("\xC3\xA9.example"), std::string("[::1]")})
        EXPECT_FALSE(IsImpossibleHostName(name)) << name;
    for (const std::string& name : {std::string(), std::string("."), std::string(".a"), std::string("a..b"), std::string("a.."),
                                    longest + "x", "a." + longest + "x", std::string("a b"), std::string(" a"),
                                    std::string("a\tb"), std::string("a\x7F"), std::string("a\0b", 3)})
        EXPECT_TRUE(IsImpossibleHostName(name)) << name;
}

TEST(HostNames, AreImpossibleByTheirLength) {
    const auto ofLength = [](std::size_t length) {
        std::string name;
        while (name.size() < length) name += name.size() % 50 == 49 ? '.' : 'x';
        return name;
    };
    EXPECT_FALSE(IsImpossibleHostName(ofLength(253)));
    EXPECT_TRUE(IsImpossibleHostName(ofLength(254)));
}

TEST(MaskTest, GoesBackToTheLastStar) {
    EXPECT_TRUE(FitsMask("aab", "*ab"));
    EXPECT_TRUE(FitsMask("a_text_text.b", "*_text.*"));
    EXPECT_FALSE(FitsMask("a_textx.b", "*_text.*"));
    EXPECT_FALSE(FitsMask("a_text", "*_text.*"));
    EXPECT_TRUE(FitsMask("BookB1.ZDT", "bookb1.zdt"));
    EXPECT_FALSE(FitsMask("bookb1.zdt2", "bookb1.zdt"));
    EXPECT_TRUE(FitsMask("x", "*?*"));
    EXPECT_TRUE(FitsMask("", ""));
    EXPECT_FALSE(FitsMask("x", ""));
    EXPECT_FALSE(FitsMask(std::string(5000, 'a') + "b", "*a*a*a*a*a*c"));
}

TEST(RealNameTest, IsTheListedNameOfTheSameLetters) {
    FakeFiles files;
    for (const char* name : {"\\d\\Site_Text.TXT", "\\d\\a.htm", "\\d\\A.htm", "\\d\\axb"}) files.files[name] = "";
    EXPECT_EQ(files.RealName("\\d\\", "site_text.txt"), "Site_Text.TXT");
    EXPECT_EQ(files.RealName("\\d\\", "a.htm"), "a.htm");
    EXPECT_EQ(files.RealName("\\d\\", "A.htm"), "A.htm");
    EXPECT_EQ(files.RealName("\\d\\", "a*b"), "a*b");
    EXPECT_EQ(files.RealName("\\d\\", "gone"), "gone");
}

}  // namespace
}  // namespace qv
