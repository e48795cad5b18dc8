// The user configuration as a starting program meets it: each story runs in fresh processes, where the
// main Lua state, and with it user.cfg, is built when the first setting registers.
#include "Tests/Stockpile/Startup/FreshDocuments.h"
#include "Tests/Support/LogCapture.h"

#include "Stockpile/CfgFile.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

using UserConfig = Tests::FreshDocuments;

// Ends a child process: 0 when the story held, else 1 after saying why.
[[noreturn]] void Finish(bool held, const std::string& why) {
    if (!held)
        std::fprintf(stderr, "%s\n", why.c_str());
    // std::exit does not unwind the stack, so a capture or setting local to the calling story is
    // not destroyed on the way out.
    std::exit(held ? 0 : 1);
}

void WriteUserConfig(const std::string& text) {
    std::ofstream(Strings::FromCi(Cfg::GetUserConfigFileName()), std::ios::binary) << text;
}

// Runs in the child. The file is written and the capture listens before `nickname` registers,
// since that registration loads the file and raises the warning.
void ASyntaxErrorKeepsTheDefaults() {
    // The first two lines are valid and the third is not. Lua compiles a chunk whole before
    // running it, so not even the first line takes effect: the nickname stays "Player", not
    // "Someone".
    WriteUserConfig("cfg.t_nickname = \"Someone\"\ncfg.t_speed = \"2\"\ncfg.t_speed = = 3\n");
    Tests::LogCapture capture;
    const Cfg::Var<std::string> nickname("t_nickname", "Player");
    const Cfg::Var<float> speed("t_speed", 1.0f);

    const auto reports = capture.Matching(Log::Warning, {});
    const auto named = capture.Matching(Log::Warning, {"user.cfg:3:"});
    Finish(reports.size() == 1 && named.size() == 1 && nickname.Value() == "Player" && speed.Value() == 1.0f,
           reports.empty() ? "no record" : reports.front().text + ", nickname " + nickname.Value());
}

TEST_F(UserConfig, ASyntaxErrorGivesOneRecordNamingTheFileAndLineAndTheDefaults) {
    EXPECT_EXIT(ASyntaxErrorKeepsTheDefaults(), testing::ExitedWithCode(0), "");
}

// Quotes, a backslash and a line break cannot stand bare in a quoted Lua string, so the writer has
// to escape them.
const std::string kNickname = "Mara \"The Blade\" \\ Vell\r\nof the docks";

// Each value differs from its default, so that reading can tell a stored value from a fallback.
void WriteSettings() {
    Cfg::Var<std::string> nickname("cl_player_nickname", "Player");
    Cfg::Var<bool> tooltips("g_tooltips_enabled", true);
    Cfg::Var<float> scroll("cl_camera_edge_scroll_speed", 1.0f);
    nickname.Set(kNickname);
    tooltips.Set(false);
    scroll.Set(0.36f);
    Finish(Cfg::WriteConfig(Strings::FromCi(Cfg::GetUserConfigFileName())), "not written");
}

void ReadSettings() {
    Tests::LogCapture capture;
    const Cfg::Var<std::string> nickname("cl_player_nickname", "Player");
    const Cfg::Var<bool> tooltips("g_tooltips_enabled", true);
    const Cfg::Var<float> scroll("cl_camera_edge_scroll_speed", 1.0f);
    // The float is compared exactly: 0.36f must come back from its text as the same value.
    Finish(nickname.Value() == kNickname && !tooltips.Value() && scroll.Value() == 0.36f &&
               capture.Matching(Log::Warning, {}).empty(),
           "read back '" + nickname.Value() + "', " + tooltips.ValueToString() + ", " +
               scroll.ValueToString());
}

TEST_F(UserConfig, ANicknameWithQuotesABackslashAndALineBreakSurvivesWritingAndReading) {
    // Writing must come first. The two children share only the file, in the folder named after
    // this test.
    EXPECT_EXIT(WriteSettings(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ReadSettings(), testing::ExitedWithCode(0), "");
}

} // namespace
