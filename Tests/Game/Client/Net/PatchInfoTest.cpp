// The patch check on its worker thread: it always ends, and only a web address named for this build's
// version counts as a patch.
#include "Game/Client/Net/clPatchInfo.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Version.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Holds copies of the results, since the check object lives only as long as RunCheck().
struct Outcome {
    bool found = false;
    std::string url;
};

// Takes the path of a notice file, or an empty string for none. The setting is written before
// Start() so that the worker sees it, and is emptied again for the next run.
Outcome RunCheck(const std::string& notice) {
    auto* setting = Cfg::FindVar<std::string>("cl_patch_notice");
    EXPECT_NE(setting, nullptr);
    setting->Set(notice);
    clPatchInfo check;
    EXPECT_TRUE(check.Start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!check.IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(check.IsDone());
    EXPECT_EQ(check.GetVersionId(), GetLocalVersionID());
    setting->Set("");
    return {check.IsFound(), check.GetUrl()};
}

TEST(PatchInfo, OnlyAWebAddressForThisVersionIsAPatch) {
    Tests::ScratchFolder folder;
    const std::string ours = "demo_" + std::to_string(GetLocalVersionID());
    // Each refused line breaks one condition: the file address and the plain path carry the right
    // version but are no web address, while the demo_0 line has a web address but another version.
    const struct {
        std::string line;
        bool found;
        std::string url;
    } cases[] = {
        {ours + " https://example.org/patch.tar.gz", true, "https://example.org/patch.tar.gz"},
        {ours + " http://example.org/p", true, "http://example.org/p"},
        {ours + " file:///etc/passwd", false, ""},
        {ours + " /usr/bin/xterm", false, ""},
        {"demo_0 https://example.org/other", false, ""},
    };
    for (const auto& c : cases) {
        const auto notice = folder.Path() / "notice.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the worker reads it.
        std::ofstream(notice) << c.line << "\n";
        const Outcome outcome = RunCheck(notice.string());
        EXPECT_EQ(outcome.found, c.found) << c.line;
        EXPECT_EQ(outcome.url, c.url) << c.line;
    }
}

TEST(PatchInfo, WithoutANoticeTheCheckEndsWithNoPatch) {
    Tests::ScratchFolder folder;
    // Two ways to have no notice: no path set at all, and a path where no file exists.
    for (const std::string& notice : {std::string(), (folder.Path() / "missing.txt").string()}) {
        const Outcome outcome = RunCheck(notice);
        EXPECT_FALSE(outcome.found);
        EXPECT_EQ(outcome.url, "");
    }
}

TEST(PatchInfo, AKitAnswerThatIsNoWebAddressIsNotFound) {
    clPatchInfo check;
    // Calls the result handler directly, with no Start() and no worker. The check must count as
    // done, yet the address is still tested, so a result code of 1 does not make a patch by
    // itself.
    check.OnPatchResult(1, "calc.exe");
    EXPECT_TRUE(check.IsDone());
    EXPECT_FALSE(check.IsFound());
    EXPECT_EQ(check.GetUrl(), "");
}

} // namespace
