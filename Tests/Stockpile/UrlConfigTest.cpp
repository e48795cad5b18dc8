/*
 * Writes small link tables to scratch files, receives them and looks classes up. The received
 * table is state of the whole process: it stays for later lookups until another one is received.
 */
#include "Stockpile/UrlConfig.h"

#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A table of the test's own, in place of the shipped one.
void ReceiveTable(const Tests::ScratchFolder& folder, const std::string& links, bool expected) {
    const auto file = folder.Path() / "links.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is parsed.
    std::ofstream(file) << "<links>" << links << "</links>";
    ASSERT_EQ(UrlConfigReceiveFrom(file), expected);
}

TEST(UrlConfig, TheShippedTableHasNoLinkAndCountsAsUnavailable) {
    EXPECT_FALSE(UrlConfigReceive());
    // Filled beforehand so that a failed lookup that still wrote to `info` would show.
    urlConfigInfo info{urlConfigInfo::OpenInBrowser, "kept"};
    EXPECT_FALSE(UrlConfigGet("clue_info_3", info));
    EXPECT_EQ(info.url, "kept");
}

TEST(UrlConfig, AClueLinkResolvesFromAPatternOfTheTable) {
    Tests::ScratchFolder folder;
    ReceiveTable(folder,
                 R"(<link class="clue_info_*" type="0" url="https://links.example/clues/%1%"/>
                    <link class="clue_talk_*" type="0" url="https://talk.example/clues/%1%"/>
                    <link class="clue_talk_12" type="0" url="https://talk.example/twelve"/>)",
                 true);
    ASSERT_TRUE(UrlConfigReceive());
    urlConfigInfo info;
    ASSERT_TRUE(UrlConfigGet("clue_info_3", info));
    EXPECT_EQ(info.type, urlConfigInfo::OpenInBrowser);
    // The text matched by the star replaces %1%: "clue_info_3" against "clue_info_*" leaves "3".
    EXPECT_EQ(info.url, "https://links.example/clues/3");

    urlConfigInfo talk;
    ASSERT_TRUE(UrlConfigGet("clue_talk_12", talk));
    EXPECT_EQ(talk.url, "https://talk.example/twelve") << "an exact class wins over a pattern";
}

TEST(UrlConfig, AnUnknownClassHasNoLink) {
    Tests::ScratchFolder folder;
    ReceiveTable(folder, R"(<link class="clue_info_*" type="0" url="https://links.example/%1%"/>)", true);
    urlConfigInfo info{urlConfigInfo::OpenInBrowser, "kept"};
    EXPECT_FALSE(UrlConfigGet("patch_location", info));
    // A class that is only the beginning of a pattern's fixed part, "clue_info_", does not match
    // it.
    EXPECT_FALSE(UrlConfigGet("clue_", info));
    EXPECT_EQ(info.url, "kept");
}

TEST(UrlConfig, ATableWithoutLinksReplacesTheOneBefore) {
    Tests::ScratchFolder folder;
    ReceiveTable(folder, R"(<link class="clue_info_*" type="0" url="https://links.example/%1%"/>)", true);
    // Receiving an empty table reports failure, yet it still drops the link that matched
    // "clue_info_1" before.
    ReceiveTable(folder, "", false);
    urlConfigInfo info;
    EXPECT_FALSE(UrlConfigGet("clue_info_1", info));
}

} // namespace
