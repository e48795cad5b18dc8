// The registry file in the user folder: keys are made when opened, values read back as written, and a
// write that fails says so.
#include "Game/Client/Net/clRegistryKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The closing backslash belongs to the key: the test below expects the section header in the file
// to contain it.
constexpr const char* kGameKey = "SOFTWARE\\Quillmoor\\Sablecrest\\";

struct Registry : testing::Test {
    void SetUp() override {
        // Uses remove_all because a test may leave a folder with contents at the second path. A
        // path that does not exist is no error, so this also works on the first run.
        std::filesystem::remove_all(RegistryKey::FilePath());
        std::filesystem::remove_all(Next());
    }
    void TearDown() override { SetUp(); }
    static std::filesystem::path Next() {
        std::filesystem::path next = RegistryKey::FilePath();
        // += extends the file name itself, giving "name.new"; the / operator would give a path
        // inside it.
        next += ".new";
        return next;
    }
    static std::string FileText() {
        std::ifstream in(RegistryKey::FilePath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Registry, OpeningAMissingKeyCreatesIt) {
    ASSERT_FALSE(RegistryKey::FilePath().empty());
    RegistryKey key;
    key.Open(kGameKey, RegistryRoot::CurrentUser);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_NE(FileText().find(std::string("[") + kGameKey + "]"), std::string::npos);
    // Preset so that the check can tell an untouched value from one that was emptied by the failed
    // read.
    std::string value = "kept";
    EXPECT_FALSE(key.GetString("MultiplayerGameName", value));
    EXPECT_EQ(value, "kept");
}

TEST_F(Registry, ValuesReadBackUpToTheirLimit) {
    RegistryKey key;
    key.Open(kGameKey, RegistryRoot::CurrentUser);
    // The limit applies to reading: 511 characters come back, while 512 are written with success
    // but then refused, leaving the caller's string as it was. The "a=b" case shows that an equals
    // sign within a value does not cut it short.
    const struct {
        std::string written;
        bool reads;
    } cases[] = {
        {"Ann's game", true},           {"", true}, {"a=b", true}, {std::string(511, 'x'), true},
        {std::string(512, 'x'), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(key.SetString("MultiplayerGameName", c.written));
        std::string value = "before";
        EXPECT_EQ(key.GetString("MultiplayerGameName", value), c.reads) << c.written.size();
        EXPECT_EQ(value, c.reads ? c.written : "before");
    }
    ASSERT_TRUE(key.SetString("MultiplayerGameName", "Ann's game"));
    // A second key object, opened and read in lower case, must reach the entry written by the
    // first.
    RegistryKey again;
    again.Open("software\\quillmoor\\sablecrest\\", RegistryRoot::CurrentUser);
    std::string value;
    EXPECT_TRUE(again.GetString("multiplayergamename", value)) << "names do not depend on case";
    EXPECT_EQ(value, "Ann's game");
}

TEST_F(Registry, AFailedOrUnsafeWriteIsReportedAndChangesNothing) {
    RegistryKey key;
    EXPECT_FALSE(key.SetString("MultiplayerGameName", "x")) << "not open";
    key.Open(kGameKey, RegistryRoot::CurrentUser);
    ASSERT_TRUE(key.SetString("MultiplayerGameName", "first"));

    // Written as it stands, this value would end its own line and start a section [Other] with an
    // entry of its own. An equals sign in a name would likewise move the split between name and
    // value.
    EXPECT_FALSE(key.SetString("MultiplayerGameName", "x\n[Other]\nEvil=1"));
    EXPECT_FALSE(key.SetString("Multi=Player", "x"));
    EXPECT_FALSE(key.SetString("", "x"));
    EXPECT_EQ(FileText().find("Evil"), std::string::npos);

    // The new file cannot be made where a folder stands.
    std::filesystem::create_directories(Next() / "blocked");
    // The folder has an entry inside, so a plain remove could not clear it out of the way either.
    EXPECT_FALSE(key.SetString("MultiplayerGameName", "second"));
    std::string value;
    // The earlier value must survive, so a failed write may not damage what was already stored.
    ASSERT_TRUE(key.GetString("MultiplayerGameName", value));
    EXPECT_EQ(value, "first");
}

} // namespace
