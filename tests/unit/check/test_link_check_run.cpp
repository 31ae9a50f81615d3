#include "check/link_check_run.h"

#include "check/check_world.h"
#include "text/basic_text.h"

namespace qv {
namespace {

using Statuses = std::vector<std::string>;
using Log = std::vector<std::string>;

struct LinkCheckRunTest : CheckWorld {};

TEST_F(LinkCheckRunTest, AsksWithHeadByAddressAndRepeatsWithGetByName) {
    ipInfo.hosts["h.dom"] = "1.2.3.4";
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) { client.Reply("HTTP/1.1 404 Not Found"); };
    Document({"http://h.dom:81/a b"});
    EXPECT_EQ(Check(), Statuses{"404"});
    EXPECT_EQ(http.log, (Log{"HEAD http://1.2.3.4:81/a%20b", "STOP", "RESET", "GET http://h.dom:81/a%20b"}));
    EXPECT_EQ(http.OtherHeaders, "Host: h.dom:81\r\nAccept: */*\r\n");
    EXPECT_EQ(ipInfo.asked, Log{"h.dom"});
}

TEST_F(LinkCheckRunTest, TheOneHostIsAlwaysAskedWithGetByName) {
    ipInfo.hosts["www.AMAZON.com"] = "1.2.3.4";
    Document({"http://www.AMAZON.com/a", "http://1.1.1.1/amazon.com"});
    Check();
    EXPECT_EQ(http.log, (Log{"GET http://www.AMAZON.com/a", "GET http://1.1.1.1/amazon.com"}));
}

TEST_F(LinkCheckRunTest, ARedirectKeepsTheMethodOnceItIsGet) {
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode action) {
        if (action == HTTP1::Head)
            client.Reply("HTTP/1.1 405 No");
        else if (client.URLPath() == "/a")
            client.Reply("HTTP/1.1 302 Found", {{"Location", "/b"}});
        else
            client.Reply("HTTP/1.1 200 OK");
    };
    Document({"http://1.1.1.1/a"});
    EXPECT_EQ(Check(), Statuses{"OK *"});
    EXPECT_EQ(http.log.back(), "GET http://1.1.1.1/b");
    EXPECT_TRUE(session.Good.Contains("http://1.1.1.1/b"));
    EXPECT_FALSE(session.Good.Contains("http://1.1.1.1/a"));
}

TEST_F(LinkCheckRunTest, TwelvePassesAreTheMost) {
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) { client.Reply("HTTP/1.1 301 Moved", {{"Location", "/b"}}); };
    Document({"http://1.1.1.1/a"});
    EXPECT_EQ(Check(), Statuses{"301"});
    EXPECT_EQ(std::count_if(http.log.begin(), http.log.end(), [](const auto& line) { return line[0] == 'H'; }), 12);
    EXPECT_EQ(run.GoodCount(), 1);
}

TEST_F(LinkCheckRunTest, ALookupThatTakesTooLongIsAnInvalidHost) {
    Document({"http://slow.dom/"});
    const double start = clock.now;
    EXPECT_EQ(Check(), Statuses{"INVDN"});
    EXPECT_GE(clock.now - start, 60);
    EXPECT_TRUE(http.log.empty() || http.log.back() != "HEAD");
    EXPECT_EQ(ipInfo.lastAction, 0);
}

TEST_F(LinkCheckRunTest, TheWatchdogEndsASilentExchange) {
    settings.HttpTimeout = 20;
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        while (std::count(http.log.begin(), http.log.end(), "STOP") == 0) loop.WaitFor(kWaitForever);
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    Document({"http://1.1.1.1/"});
    const double start = clock.now;
    EXPECT_EQ(Check(), Statuses{"TMOUT"});
    EXPECT_NEAR(clock.now - start, 20, 0.1);
    EXPECT_EQ(std::count(http.log.begin(), http.log.end(), "HEAD http://1.1.1.1/"), 1);
}

TEST_F(LinkCheckRunTest, LongTimeOutsAreCountedInMinutes) {
    settings.HttpTimeout = 90;
    double ended = 0;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        while (std::count(http.log.begin(), http.log.end(), "STOP") == 0) loop.WaitFor(kWaitForever);
        ended = clock.now;
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    Document({"http://1.1.1.1/"});
    const double start = clock.now;
    Check();
    EXPECT_NEAR(ended - start, 90, 0.1);
}

TEST_F(LinkCheckRunTest, AWaitThatSpansMidnightEndsThroughTheWatchdog) {
    clock.now = 86395;
    settings.HttpTimeout = 20;
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        loop.WaitFor(10);
        clock.now -= 86400;
        client.Reply("HTTP/1.1 200 OK");
    };
    Document({"http://1.1.1.1/"});
    EXPECT_EQ(Check(), Statuses{"OK"});
}

TEST_F(LinkCheckRunTest, StopLeavesTheRowMarkedAndMakesNoReports) {
    bool reports = false;
    settings.AutoReportsAfterCheck = kSet;
    run.CreateReports = [&](std::string&) { reports = true; };
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        window.ComStop.Click();
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    Document({"http://1.1.1.1/a", "http://1.1.1.1/b"});
    EXPECT_EQ(Check(), (Statuses{"STOP", ""}));
    EXPECT_TRUE(window.List1.Selected(0));
    EXPECT_EQ(session.Links.LinkFlags[1].Mark, 'X');
    EXPECT_FALSE(reports);
    EXPECT_EQ(window.LabelInd.Caption(), "None of 0 links checked were questionable.");
    EXPECT_TRUE(window.ComStart.Enabled());
    EXPECT_FALSE(window.ComStop.Enabled());
    EXPECT_NE(flags.EnterpriseAbort, 0);
}

TEST_F(LinkCheckRunTest, SkipGoesOn) {
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        if (client.URLPath() == "/b") {
            client.Reply("HTTP/1.1 200 OK");
            return;
        }
        window.ComSkip.Click();
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    Document({"http://1.1.1.1/a", "http://1.1.1.1/b"});
    EXPECT_EQ(Check(), (Statuses{"SKIPD", "OK"}));
    EXPECT_TRUE(window.List1.Selected(0));
    EXPECT_EQ(session.Links.LinkFlags[1].Mark, ' ');
    EXPECT_EQ(run.GoodCount() + run.QuestionableCount(), 1);
}

TEST_F(LinkCheckRunTest, ChecksPointsAtTheRowsThatAreTold) {
    std::vector<std::string> urls;
    for (int i = 0; i < 25; ++i) urls.push_back("http://1.1.1.1/" + std::to_string(i));
    Document(urls);
    std::vector<std::pair<std::string, std::size_t>> saved;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        saved.emplace_back(client.URLPath(), std::count(files.writes.begin(), files.writes.end(), "\\home\\cache\\xlf00001.lks"));
        client.Reply("HTTP/1.1 200 OK");
    };
    Check();
    EXPECT_EQ(saved[1].second, 0U);
    EXPECT_EQ(saved[2].second, 1U);
    EXPECT_EQ(saved[11].second, 1U);
    EXPECT_EQ(saved[12].second, 2U);
    EXPECT_EQ(saved[22].second, 3U);
    EXPECT_EQ(std::count(files.writes.begin(), files.writes.end(), "\\home\\cache\\xlf00001.lks"), 4);
    EXPECT_EQ(files.writes.front(), "\\home\\session.zdt");
}

TEST_F(LinkCheckRunTest, ALargeDocumentIsSavedALittleLate) {
    std::vector<std::string> urls;
    for (int i = 0; i < 30; ++i) urls.push_back("http://1.1.1.1/" + std::string(60000, 'x') + std::to_string(i));
    Document(urls);
    store.SaveLinkList(1);
    files.writes.clear();
    const auto saves = [&] { return std::count(files.writes.begin(), files.writes.end(), "\\home\\cache\\xlf00001.lks"); };
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        if (EndsWith(client.URLPath(), "x2")) {
            EXPECT_EQ(saves(), 0);
            loop.WaitFor(0.1);
            EXPECT_EQ(saves(), 1);
            EXPECT_EQ(Bytes("cache\\xlf00001.lks").find("-->"), std::string::npos);  // the link at hand isn't judged yet
        }
        client.Reply("HTTP/1.1 200 OK");
    };
    Check();
    EXPECT_GE(saves(), 2);
}

TEST_F(LinkCheckRunTest, AnEndInTheMiddleKeepsWhatWasFoundAndTheStatusOfTheLinkAtHand) {
    Document({"http://1.1.1.1/a", "http://1.1.1.1/b"});
    session.Links.LinkFlags[2].SetStatus("404");
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        if (client.URLPath() == "/b") run.SaveIfRunning();
        client.Reply("HTTP/1.1 200 OK");
    };
    std::string saved;
    run.RowJudged = [&] { saved = Bytes("cache\\xlf00001.lks"); };
    EXPECT_EQ(Check(), (Statuses{"OK", "OK"}));
    EXPECT_EQ(saved, "a link\r\nhttp://1.1.1.1/a\r\n\r\nOK\r\n\r\na link\r\nhttp://1.1.1.1/b\r\nX\r\n404\r\n\r\n");
}

TEST_F(LinkCheckRunTest, APressJustBeforeTheExchangeEndsIt) {
    Document({"http://1.1.1.1/a", "http://1.1.1.1/b"});
    std::vector<double> waited;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        const double start = clock.now;
        loop.WaitFor(3);
        waited.push_back(clock.now - start);
        client.Reply("HTTP/1.1 200 OK");
    };
    bool pressed = false;
    loop.onYield = [&] {
        if (!std::exchange(pressed, true)) run.ComSkip_Click();
    };
    EXPECT_EQ(Check(), (Statuses{"SKIPD", "OK"}));
    EXPECT_EQ(waited, (std::vector<double>{0, 3}));
    EXPECT_EQ(std::count(http.log.begin(), http.log.end(), "STOP"), 2);  // the press and what it left for the exchange
}

TEST_F(LinkCheckRunTest, ASkipThatIsLeftOverDoesNotEndTheExchangeOfASingleLink) {
    Document({"http://1.1.1.1/a"});
    flags.SkipRequested = kSet;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        loop.WaitFor(1);
        client.Reply("HTTP/1.1 200 OK");
    };
    window.List1.SetListIndex(0);
    recheck.MenuLinkRecheck_Click();
    EXPECT_EQ(http.log, Log{"HEAD http://1.1.1.1/a"});
    EXPECT_EQ(session.Links.LinkFlags[1].TrimmedStatus(), "OK");
}

TEST_F(LinkCheckRunTest, NoFtpSessionIsBegunInAStoppedRun) {
    Document({"ftp://1.1.1.1/a"});
    loop.onYield = [&] { run.ComStop_Click(); };
    EXPECT_EQ(Check(), Statuses{"STOP"});
    EXPECT_TRUE(ftp.log.empty());
}

TEST_F(LinkCheckRunTest, IsNotEnteredWhileASingleLinkIsAsked) {
    Document({"http://1.1.1.1/a", "http://1.1.1.1/b"});
    int asked = 0;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        if (++asked < 5) run.ComStart_Click();
        client.Reply("HTTP/1.1 200 OK");
    };
    window.List1.SetListIndex(1);
    recheck.MenuLinkRecheck_Click();
    EXPECT_EQ(asked, 1);
    run.ComStart_Click();
    EXPECT_EQ(asked, 2);
}

TEST_F(LinkCheckRunTest, FailingWritesDoNotEndTheRun) {
    files.writesFail = true;
    Document({"http://1.1.1.1/a", "http://1.1.1.1/b"});
    EXPECT_EQ(Check(), (Statuses{"OK", "OK"}));
}

TEST_F(LinkCheckRunTest, IsNotEnteredTwice) {
    int asked = 0;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        if (++asked < 5) run.ComStart_Click();
        client.Reply("HTTP/1.1 200 OK");
    };
    Document({"http://1.1.1.1/a"});
    EXPECT_EQ(Check(), Statuses{"OK"});
    EXPECT_EQ(asked, 1);
}

TEST_F(LinkCheckRunTest, AutomaticReportsAreMadeAndLogged) {
    settings.AutoReportsAfterCheck = kSet;
    run.CreateReports = [](std::string& error) { error = "no server"; };
    Document({"http://1.1.1.1/a"});
    Check();
    EXPECT_EQ(session.LogText, "There was an Email error: no server\r\n\r\n");
    session.LogText.clear();
    run.CreateReports = [](std::string&) {};
    Check();
    EXPECT_EQ(session.LogText, "Reports have been emailed. \r\n\r\n");
}

TEST_F(LinkCheckRunTest, FtpLinksAreAskedAsAGuest) {
    Document({"ftp://1.1.1.1:2121/pub/a.txt", "ftp://1.1.1.1/gone", "ftp://me:word@1.1.1.1/x"});
    ftp.exchange = [](FakeFtp1& client) {
        if (client.RemoteFile == "/gone")
            client.Fail(kErrorOther, "550");
        else
            client.OnStartTransfer();
    };
    EXPECT_EQ(Check(), (Statuses{"OK", "UKNWN", "OK"}));
    EXPECT_EQ(ftp.log, (Log{"log on 1.1.1.1:2121 anonymous:linkcheck@quorvantis.net", "ask /pub/a.txt", "end", "idle",
                            "log on 1.1.1.1 anonymous:linkcheck@quorvantis.net", "ask /gone", "idle", "log on 1.1.1.1 me:word",
                            "ask /x", "end", "idle"}));
    EXPECT_TRUE(session.Good.Contains("ftp://1.1.1.1:2121/pub/a.txt"));
    EXPECT_FALSE(session.Good.Contains("ftp://1.1.1.1/gone"));
}

TEST_F(LinkCheckRunTest, TheWatchdogEndsAnFtpSession) {
    settings.HttpTimeout = settings.FtpTimeout = 20;
    Document({"ftp://1.1.1.1/a", "ftp://1.1.1.1/b"});
    ftp.exchange = [this](FakeFtp1& client) {
        const std::size_t before = client.log.size();
        while (client.log.size() == before) loop.WaitFor(100);  // until the watchdog ends it
        client.Fail(kErrorInterrupted, "interrupted");
    };
    EXPECT_EQ(Check(), (Statuses{"TMOUT", "TMOUT"}));
    EXPECT_EQ(flags.FtpProbeActive, 0);
}

TEST_F(LinkCheckRunTest, AnFtpAnswerBehindTheDeadlineIsTooLate) {
    settings.HttpTimeout = 5;
    settings.FtpTimeout = 60;
    Document({"ftp://1.1.1.1/a"});
    ftp.exchange = [this](FakeFtp1& client) {
        loop.WaitFor(6);
        client.OnDirList();
    };
    EXPECT_EQ(Check(), Statuses{"TMOUT"});
}

TEST_F(LinkCheckRunTest, LocalFilesAreLookedUpDecoded) {
    settings.ProgramMode = kLocalMode;
    files.files["\\w\\a b.htm"] = "";
    session.Links.Add("x", "http://1.1.1.1/a", {}, "\\w\\a%20b.htm");
    session.Links.Add("x", "http://1.1.1.1/b", {}, "\\w\\gone.htm");
    Document({});
    EXPECT_EQ(Check(), (Statuses{"OK", "NTFND"}));
    EXPECT_TRUE(http.log.empty());
}

TEST_F(LinkCheckRunTest, CredentialsGoToTheSitesHostOnly) {
    settings.UseHttpAuthentication = kSet;
    settings.HttpUserName = "me";
    settings.HttpPassword = "word";
    session.SiteHost = "1.1.1.1";
    Log users;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        users.push_back(client.User + ":" + client.Password);
        client.Reply("HTTP/1.1 200 OK");
    };
    Document({"http://1.1.1.1/a", "http://2.2.2.2/b", "http://you:p%20w@2.2.2.2/c"});
    Check();
    EXPECT_EQ(users, (Log{"me:word", ":", "you:p w"}));
}

TEST_F(LinkCheckRunTest, TheProxysCredentialsGoIntoTheirOwnLine) {
    settings.UseProxy = kSet;
    settings.ProxyServerName = "gate";
    settings.ProxyPortText = "3128x";
    settings.UseProxyAuthentication = kSet;
    settings.ProxyUserName = "u";
    settings.ProxyPassword = "p";
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        EXPECT_EQ(client.OtherHeaders, "Host: 1.1.1.1\r\nAccept: */*\r\nProxy-Authorization: Basic dTpw\r\n");
        EXPECT_EQ(client.User, "");
        EXPECT_EQ(client.ProxyServer, "gate");
        EXPECT_EQ(client.ProxyPort, 3128);
        client.Reply("HTTP/1.1 200 OK");
    };
    Document({"http://1.1.1.1/a"});
    Check();
    // With a log-in of the site alone the proxy stays as it was; without either it goes.
    settings.UseProxy = kClear;
    settings.UseHttpAuthentication = kSet;
    steps.ApplyProxySettings();
    EXPECT_EQ(http.ProxyServer, "gate");
    settings.UseHttpAuthentication = kClear;
    steps.ApplyProxySettings();
    EXPECT_EQ(http.ProxyServer, "");
    EXPECT_EQ(http.ProxyPort, 80);
}

TEST_F(LinkCheckRunTest, BookmarksAreNotCheckedWhileTheirProgramRuns) {
    settings.ProgramMode = kBookmarksMode;
    run.CompanionRunning = [] { return true; };
    Document({"http://1.1.1.1/a"});
    EXPECT_EQ(Check(), Statuses{""});
    EXPECT_EQ(messages, Log{"Zephon Bookmarks is currently running. You must exit Zephon Bookmarks in order to edit your Bookmarks "
                            "in Quorvantis."});
    EXPECT_TRUE(http.log.empty());
    settings.ProgramMode = kInternetMode;
    EXPECT_EQ(Check(), Statuses{"OK"});
}

TEST_F(LinkCheckRunTest, ACommaHostIsCut) {
    Document({"http://1.2.3.4,h.dom:81/a"});
    EXPECT_EQ(Check(), Statuses{"OK"});
    EXPECT_EQ(http.log, Log{"HEAD http://1.2.3.4:81/a"});
    EXPECT_TRUE(session.Good.Contains("http://1.2.3.4:81/a"));
}

TEST_F(LinkCheckRunTest, AQueryRightBehindTheHostIsAPath) {
    Document({"http://1.2.3.4?a=b"});
    EXPECT_EQ(Check(), Statuses{"OK"});
    EXPECT_EQ(http.log, Log{"HEAD http://1.2.3.4/?a=b"});
}

TEST_F(LinkCheckRunTest, StopAndSkipEndALookup) {
    ipInfo.otherwise = [this](const std::string&) { run.ComSkip_Click(); };
    Document({"http://one.dom/", "http://two.dom/"});
    EXPECT_EQ(Check(), (Statuses{"SKIPD", "SKIPD"}));
    ipInfo.otherwise = [this](const std::string&) { run.ComStop_Click(); };
    for (const int row : {0, 1}) window.List1.SetSelected(row, true);
    EXPECT_EQ(Check(), (Statuses{"STOP", "SKIPD"}));
    HttpSession::Lookup lookup;
    flags.StopRequested = kSet;
    http.SetURL("http://three.dom/");
    steps.ResolveHost(clock.now + 5, lookup);
    EXPECT_EQ(lookup.errorText, "Halted");
}

TEST_F(LinkCheckRunTest, AProbeIsOverWithTheFirstSignOfAReply) {
    for (const auto& sign : {std::function<void()>([this] { http.OnHeader("", ""); }), std::function<void()>([this] { http.OnStartTransfer(); }),
                             std::function<void()>([this] { http.OnTransfer(3, "abc"); })}) {
        flags.TransferDone = kClear;
        sign();
        EXPECT_NE(flags.TransferDone, kClear);
    }
    EXPECT_EQ(flags.BodySeen, kClear);
    flags.TransferDone = kClear;
    http.OnHeader("Server", "x");
    EXPECT_EQ(flags.TransferDone, kClear);
}

TEST_F(LinkCheckRunTest, ASampleOfABodyEndsWhenThereIsEnoughOfIt) {
    flags.RetrievalMode = 1;
    ASSERT_TRUE(steps.OpenBodyFile());
    http.OnTransfer(8000, std::string(8000, 'x'));
    http.OnTransfer(8001, "x");
    EXPECT_EQ(flags.TransferDone, kClear);
    http.OnTransfer(8002, "more");
    EXPECT_NE(flags.TransferDone, kClear);
    EXPECT_EQ(http.log, Log{"STOP"});
    EXPECT_EQ(Bytes("document.htm").size(), 8001U);
}

TEST_F(LinkCheckRunTest, ADocumentThatIsNotSelectedAnyMoreIsStillSaved) {
    Document({"http://1.1.1.1/a"});
    window.txtFileName.AddItem("http://1.1.1.1/other.htm", 2);
    window.txtFileName.SetListIndex(1);
    rowStatus.SaveDocument();
    EXPECT_EQ(Bytes("cache\\xlf00001.lks"), "a link\r\nhttp://1.1.1.1/a\r\nX\r\n\r\n\r\n");
    EXPECT_EQ(files.files.count("\\home\\cache\\xlf00002.lks"), 0U);
    session.CurrentDocumentUrl = "http://1.1.1.1/gone.htm";
    files.writes.clear();
    rowStatus.SaveDocument();
    EXPECT_TRUE(files.writes.empty());
}

struct DocumentOpenTest : CheckWorld {
    std::string Open(const std::string& url) {
        flags.OpenWithoutWizard = kSet;
        window.TextFileName.SetText(url);
        documentOpen.ComOpen_Click();
        return messages.empty() ? "" : messages.back();
    }
};

TEST_F(DocumentOpenTest, ListsWhatItFetched) {
    ipInfo.hosts["h.dom"] = "1.2.3.4";
    session.SiteUrl = "http://h.dom/";
    session.SiteRecordNumber = 7;
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        EXPECT_EQ(window.ComOpen.Caption(), "&Cancel Document");
        EXPECT_EQ(window.Picture2.Fill(), 10);
        client.Reply("HTTP/1.1 200 OK", {{"Content-Length", "27"}}, "<a href=\"x.htm\">x</a>\nmore\n");
    };
    EXPECT_EQ(Open("http://h.dom"), "");
    EXPECT_EQ(http.log, Log{"GET http://1.2.3.4/"});
    EXPECT_EQ(Bytes("document.htm"), "<a href=\"x.htm\">x</a>\r\nmore\r\n");
    EXPECT_EQ(Bytes("cache\\xlf00001.qvn"), "http://h.dom/\r\n\r\n\r\nhttp://h.dom/\r\n\r\n\r\n\r\n7\r\n");
    EXPECT_EQ(Bytes("cache\\xlf00001.lks"), "x\r\nhttp://h.dom/x.htm\r\nX\r\n\r\n\r\n");
    EXPECT_EQ(Bytes("cache\\ccounter.txt"), "00001");
    EXPECT_EQ(window.LabelInd.Caption(), "Document 1 of 1");
    EXPECT_EQ(window.StatusBar1.Text(), "Done.");
    EXPECT_EQ(window.ComOpen.Caption(), "Check &Document");
    EXPECT_EQ(window.Picture2.Fill(), 2);
    EXPECT_EQ(flags.RetrievalMode, 0);
    EXPECT_EQ(window.List1.ListIndex(), 0);
}

TEST_F(DocumentOpenTest, ASecondPressOfCancelStartsNothing) {
    int asked = 0;
    http.exchange = [&](FakeHttp1& client, HTTP1::ActionCode) {
        ++asked;
        window.ComOpen.Click();
        EXPECT_EQ(window.ComOpen.Caption(), "Check &Document");
        window.ComOpen.Click();
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    Open("http://1.1.1.1/a.htm");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window.StatusBar1.Text(), "Cancelled");
    EXPECT_NE(window.Pointer(), Pointer::Wait);
    EXPECT_EQ(window.txtFileName.Count(), 0);
}

TEST_F(DocumentOpenTest, IsListedUnderTheAddressAskedForAndResolvedAgainstTheOneFetched) {
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) {
        if (client.URLPath() == "/a.htm")
            client.Reply("HTTP/1.1 302 Found", {{"Location", "http://2.2.2.2/d/b.htm"}});
        else
            client.Reply("HTTP/1.1 200 OK", {}, "<a href=\"x.htm\">x</a>");
    };
    Open("http://1.1.1.1/a.htm");
    EXPECT_EQ(window.txtFileName.Text(0), "http://1.1.1.1/a.htm");
    EXPECT_EQ(session.Links.LinkUrls[1], "http://2.2.2.2/d/x.htm");
}

TEST_F(DocumentOpenTest, RepeatsOnceByNameAlsoWhenItWasInterrupted) {
    ipInfo.hosts["h.dom"] = "1.2.3.4";
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) { client.FailWith(kErrorInterrupted, "interrupted"); };
    EXPECT_EQ(Open("http://h.dom/a"), "interrupted - http://h.dom/a");
    EXPECT_EQ(http.log, (Log{"GET http://1.2.3.4/a", "RESET", "GET http://h.dom/a"}));
    EXPECT_TRUE(window.Command1.Enabled());
    EXPECT_EQ(window.LabelInd.Caption(), "Document 0 of 0");
}

TEST_F(DocumentOpenTest, ALookupFailureIsSaidAndHaltsASite) {
    ipInfo.otherwise = [this](const std::string&) {
        ipInfo.SetAddress("");
        flags.Set(25003, "Host not found");
    };
    EXPECT_EQ(Open("http://h.dom/a"), "Host not found - http://h.dom/a");
    EXPECT_EQ(ipInfo.asked.size(), 1U);
    EXPECT_EQ(flags.SiteOpenHalted, kSet);
    EXPECT_EQ(session.LogText, "25003 - Host not found - http://h.dom/a\r\n\r\n");
}

TEST_F(DocumentOpenTest, AnImpossibleNameIsSaid) {
    ipInfo.otherwise = [this](const std::string&) {
        ipInfo.SetAddress("0.0.0.0");
        ipInfo.OnRequestComplete(1, 5, "");
    };
    EXPECT_EQ(Open("http://h..dom/a"), "Invalid Domain Name. - http://h..dom/a");
}

TEST_F(DocumentOpenTest, OtherAddressesAreRefused) {
    EXPECT_EQ(Open("ftp://h/"), "Please enter a valid Web Url first...");
    flags.SiteOpenRunning = kSet;
    messages.clear();
    EXPECT_EQ(Open("ftp://h/"), "");
    EXPECT_EQ(session.LogText, "Invalid URL - ftp://h/\r\n\r\n");
}

TEST_F(DocumentOpenTest, AClickOnTheButtonCancels) {
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        window.ComOpen.Click();
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    EXPECT_EQ(Open("http://1.1.1.1/a"), "");
    EXPECT_EQ(window.StatusBar1.Text(), "Cancelled");
    EXPECT_EQ(session.LogText, "Document Open was cancelled - http://1.1.1.1/a\r\n\r\n");
    EXPECT_EQ(flags.StopRequested, kClear);
}

TEST_F(DocumentOpenTest, AnUnknownLengthRunsTheRunner) {
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        client.OnHeader("Server", "s");
        client.OnHeader("", "");
        client.OnStartTransfer();
        EXPECT_TRUE(window.Picture1.Visible());
        EXPECT_FALSE(window.ProgressBar1.Visible());
        int left = -50;
        bool turned = false;
        for (int i = 1; i < 60; ++i) {
            client.OnTransfer(i, "x");
            turned = turned || window.Picture1.RunnerLeft() < left;
            left = window.Picture1.RunnerLeft();
            EXPECT_GE(left, -50);
            EXPECT_LE(left + window.Picture1.RunnerWidth(), window.Picture1.PixelWidth() + 50);
        }
        EXPECT_TRUE(turned);
        client.OnEndTransfer();
    };
    EXPECT_EQ(Open("http://1.1.1.1/a"), "No URLs Were Found.");
    EXPECT_TRUE(window.ProgressBar1.Visible());
}

TEST_F(DocumentOpenTest, ASilentServerEndsAtTheDeadlineOnlyUntilABodyWasSeen) {
    settings.HttpTimeout = 2;  // the watchdog comes after five seconds
    http.exchange = [](FakeHttp1&, HTTP1::ActionCode) {};
    const double start = clock.now;
    EXPECT_EQ(Open("http://1.1.1.1/a"), "Connection Timed Out - http://1.1.1.1/a");
    EXPECT_NEAR(clock.now - start, 2, 0.1);
    EXPECT_EQ(http.log, (Log{"GET http://1.1.1.1/a"}));
    flags.BodySeen = kSet;
    const double again = clock.now;
    Open("http://1.1.1.1/a");
    EXPECT_NEAR(clock.now - again, 5, 0.1);
    EXPECT_TRUE(Contains(session.LogText, "Document retrieval timed out - http://1.1.1.1/a"));
}

TEST_F(DocumentOpenTest, TheSourceViewerGetsTheBody) {
    settings.SourceViewerPath = "\\usr\\bin\\view";
    flags.OpenInSourceViewer = kSet;
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) { client.Reply("HTTP/1.1 200 OK", {}, "x"); };
    Open("http://1.1.1.1/a");
    EXPECT_EQ(programs.started, Log{"\\usr\\bin\\view /home/document.htm"});
    EXPECT_EQ(window.txtFileName.Count(), 0);
}

TEST_F(DocumentOpenTest, ACommaHostIsCutToTheKindOfTheRoot) {
    session.SiteRoot = "http://9.9.9.9/";
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) { client.Reply("HTTP/1.1 404 No"); };
    Open("http://h.dom,1.2.3.4/a");
    EXPECT_EQ(http.log.front(), "GET http://1.2.3.4/a");
    EXPECT_EQ(messages.back(), "404 No - http://1.2.3.4/a");
}

TEST_F(DocumentOpenTest, AsksWhetherAPartialSiteMayGo) {
    int cleared = 0;
    documentOpen.MenuFileNew_Click = [&] { ++cleared; };
    documentOpen.ShowWizard = [this] {
        session.SiteUrl = "http://1.1.1.1/";
        session.SiteFileName = "d.htm";
    };
    http.exchange = [](FakeHttp1& client, HTTP1::ActionCode) { client.Reply("HTTP/1.1 200 OK", {}, "<a href=\"x.htm\">x</a>"); };
    files.files["\\home\\cache\\resumes.zdt"] = "x";
    documentOpen.ComOpen_Click();  // nothing is open: nothing is asked
    EXPECT_EQ(http.log, Log{"GET http://1.1.1.1/d.htm"});
    http.log.clear();
    EXPECT_TRUE(messages.empty());
    answer = "No";
    documentOpen.ComOpen_Click();
    EXPECT_EQ(messages, Log{"You have a Web site partially downloaded. Do you want to delete it in order to download this document?"});
    EXPECT_TRUE(http.log.empty());
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(window.Pointer(), Pointer::Default);
    answer = "Yes";
    documentOpen.ComOpen_Click();
    EXPECT_EQ(http.log, Log{"GET http://1.1.1.1/d.htm"});
    EXPECT_EQ(cleared, 1);
}

TEST_F(DocumentOpenTest, ATimeOutIsSaidWithTheAddress) {
    http.exchange = [this](FakeHttp1& client, HTTP1::ActionCode) {
        flags.WatchdogExpired = kSet;
        client.FailWith(kErrorInterrupted, "interrupted");
    };
    EXPECT_EQ(Open("http://1.1.1.1/d.htm"), "Connection Timed Out - http://1.1.1.1/d.htm");
}

TEST_F(CheckWorld, ATimeOutBelowASecondBecomesTen) {
    settings.HttpTimeout = 0.5;
    steps.ArmWatchdog(false);
    EXPECT_EQ(settings.HttpTimeout, 10);
    EXPECT_EQ(window.Timer1.Interval(), 10000);
    settings.HttpTimeout = 2;
    steps.ArmWatchdog(false);
    EXPECT_EQ(window.Timer1.Interval(), 5000);
    settings.HttpTimeout = 60;
    settings.FtpTimeout = 30;
    steps.ArmWatchdog(true);
    EXPECT_EQ(window.Timer1.Interval(), 30000);
    settings.HttpTimeout = 61;
    steps.ArmWatchdog(true);
    EXPECT_EQ(window.Timer1.Interval(), 60000);
}

}  // namespace
}  // namespace qv
