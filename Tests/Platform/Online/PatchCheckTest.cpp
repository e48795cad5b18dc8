// The patch check reads its answer from a version notice and always calls back; only a web address
// counts as a patch, and it reaches the opener as one argument.
#include "Platform/Online/PatchCheck.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace Platform::Online;

// Calls is counted, not just flagged, so that a callback run twice is noticed as well as one never
// run.
struct Answer {
    int calls = 0;
    int result = -1;
    std::string url;
};

// The callback writes to a local, which works because CheckForPatch calls back before it returns.
Answer Check(const std::string& version, const std::filesystem::path& notice) {
    Answer answer;
    EXPECT_TRUE(CheckForPatch(version, notice, [&](int result, const std::string& url) {
        ++answer.calls;
        answer.result = result;
        answer.url = url;
    }));
    return answer;
}

TEST(PatchCheck, TheNoticeNamesAPatchOnlyForItsVersionAndOnlyOnTheWeb) {
    Tests::ScratchFolder folder;
    const auto notice = folder.Path() / "notice.txt";
    // The temporary stream closes at the end of the statement, so the notice is complete before it
    // is read. The first entry ends in "\r\n", and the carriage return must not become part of the
    // address.
    std::ofstream(notice) << "# version patch\n"
                             "demo_100 https://example.org/patch-101.tar.gz\r\n"
                             "demo_101 file:///etc/passwd\n"
                             "demo_102 /usr/bin/xterm\n"
                             "demo_103 http://example.org/a b\n";
    // In turn: a web address, a file address, a plain path, an address with a space in it, and a
    // version the notice does not list.
    const struct {
        const char* version;
        int result;
        const char* url;
    } cases[] = {
        {"demo_100", PatchFound, "https://example.org/patch-101.tar.gz"},
        {"demo_101", PatchNone, ""},
        {"demo_102", PatchNone, ""},
        {"demo_103", PatchNone, ""},
        {"demo_999", PatchNone, ""},
    };
    for (const auto& c : cases) {
        const Answer answer = Check(c.version, notice);
        EXPECT_EQ(answer.calls, 1) << c.version;
        EXPECT_EQ(answer.result, c.result) << c.version;
        EXPECT_EQ(answer.url, c.url) << c.version;
    }
}

TEST(PatchCheck, WithoutANoticeItStillCallsBack) {
    Tests::ScratchFolder folder;
    // No path at all and a path to no file both count as no patch, not as a failure.
    for (const std::filesystem::path& notice : {std::filesystem::path(), folder.Path() / "none.txt"}) {
        const Answer answer = Check("demo_100", notice);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.result, PatchNone);
    }
    EXPECT_FALSE(
        CheckForPatch("", {}, [](int, const std::string&) { FAIL() << "a refused check calls nothing"; }));
}

TEST(PatchCheck, WebAddresses) {
    EXPECT_TRUE(IsWebAddress("http://example.org/"));
    // Shell characters do not disqualify an address; the opener test below checks that they arrive
    // unchanged.
    EXPECT_TRUE(IsWebAddress("https://example.org/p?a=1&b=$(id)"));
    // The scheme must stand at the very start in lower case, with something after it and no blank
    // or line break anywhere.
    for (const char* url : {"", "http://", "https://", "ftp://example.org", "calc.exe", "file:///etc/passwd",
                            "HTTP://example.org", "https://a b", "https://a\nb", " https://a"})
        EXPECT_FALSE(IsWebAddress(url)) << url;
}

TEST(PatchCheck, TheOpenerGetsTheAddressAsItsOneArgument) {
    Tests::ScratchFolder folder;
    const auto opener = folder.Path() / "opener";
    const auto seen = folder.Path() / "seen.txt";
    // The script writes how many arguments it got and the first of them. It writes to a ".part"
    // file and renames it, so the loop below never finds seen.txt half written.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\nmv '"
                          << seen.string() << ".part' '" << seen.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    // A shell would split this at ";" and "&" and expand the rest, so an unchanged copy shows that
    // none came between.
    const std::string url = "https://example.org/p?a=1;touch${IFS}x&b=`id`";
    ASSERT_TRUE(OpenWebAddress(url, opener.string()));
    // The opener is a process of its own and may finish after OpenWebAddress has returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(seen) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(seen);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "1|" + url);

    EXPECT_FALSE(OpenWebAddress("/usr/bin/xterm", opener.string()));
    EXPECT_FALSE(OpenWebAddress("https://example.org/", (folder.Path() / "no-such-opener").string()));
}

} // namespace
