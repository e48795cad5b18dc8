#include "Tests/Stockpile/LuaEval.h"
#include "Tests/Support/LogCapture.h"

#include "Stockpile/CfgFile.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Tests::RunLua;

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a written configuration in a state of its own and gives back what it assigned.
std::string ReadBack(const std::string& chunk, const std::string& name) {
    Scripting::State state;
    EXPECT_TRUE(state.Run("cfg = {}\n" + chunk, "written", true));
    lua_getglobal(state.Lua(), "cfg");
    lua_getfield(state.Lua(), -1, name.c_str());
    size_t length = 0;
    const char* text = lua_tolstring(state.Lua(), -1, &length);
    return text ? std::string(text, length) : "(not text)";
}

TEST(CfgFile, QuotedTextReadsBackAsTheSameBytes) {
    const std::string texts[] = {
        R"(Mara "The Blade" Vell)",
        R"(back\slash\)",
        "two\r\nlines\n",
        std::string("nul") + '\0' + "7 after",
        "\x01\x7f"
        "1",
        "caf\xE9 ]] [[",
        "",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(ReadBack(Cfg::ConfigLine("nick", text), "nick"), text) << Cfg::QuoteText(text);
}

TEST(CfgFile, ANameThatIsNoLuaIdentifierIsWrittenAsAKey) {
    EXPECT_EQ(Cfg::ConfigLine("r_width", "800"), R"(cfg.r_width = "800")");
    EXPECT_EQ(Cfg::ConfigLine("end", "1"), R"(cfg["end"] = "1")");
    EXPECT_EQ(Cfg::ConfigLine("odd-name", "1"), R"(cfg["odd-name"] = "1")");
    EXPECT_EQ(ReadBack(Cfg::ConfigLine("2d", "x"), "2d"), "x");
}

TEST(CfgFile, WriteConfigWritesTheSettingsAndTheUsersOtherValues) {
    Cfg::Var<bool> fullscreen("t_write_fullscreen", false);
    Cfg::Var<float> speed("t_write_speed", 1.0f);
    Cfg::Var<int> hidden("t_write_hidden", 7, "", Cfg::NotMirrored);
    Cfg::Var<Cfg::WindowHandle> window("t_write_window", {});
    fullscreen.Set(true);
    speed.Set(0.1f);
    RunLua(R"(cfg.t_write_later = "from a library not loaded")");

    const auto path = Folders::UserFolder() / "written.cfg";
    std::ofstream(path) << "old content\n";
    // The options dialog joins the folder and the name with a backslash.
    ASSERT_TRUE(Cfg::WriteConfig(Folders::UserFolder().string() + "\\written.cfg"));

    const std::string text = Read(path);
    EXPECT_EQ(text.find("old content"), std::string::npos);
    EXPECT_EQ(ReadBack(text, "t_write_fullscreen"), "true");
    EXPECT_EQ(ReadBack(text, "t_write_speed"), "0.1");
    EXPECT_EQ(ReadBack(text, "t_write_later"), "from a library not loaded");
    EXPECT_EQ(text.find("t_write_hidden"), std::string::npos);
    EXPECT_EQ(text.find("t_write_window"), std::string::npos);
    EXPECT_EQ(text.find("values_"), std::string::npos);
}

TEST(CfgFile, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
    Tests::LogCapture capture;
    const auto folder = Folders::UserFolder() / "failed-write";
    const auto target = folder / "user.cfg";
    std::filesystem::create_directories(target / "in-the-way");

    EXPECT_FALSE(Cfg::WriteConfig(target.string()));

    EXPECT_TRUE(std::filesystem::is_directory(target / "in-the-way"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_EQ(capture.Matching(Log::Error, {"Cannot write", "user.cfg"}).size(), 1u);
}

TEST(CfgFile, TheUserConfigurationLivesInTheUserFolder) {
    EXPECT_EQ(Cfg::GetUserConfigFileName(), Strings::ToCi((Folders::UserFolder() / "user.cfg").string()));
}

} // namespace
