#include "Stockpile/UrlConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlConfig, AClueLinkResolvesFromTheShippedTable) {
    ASSERT_TRUE(UrlConfigReceive());
    urlConfigInfo info;
    ASSERT_TRUE(UrlConfigGet("clue_info_3", info));
    EXPECT_EQ(info.type, urlConfigInfo::OpenInBrowser);
    EXPECT_TRUE(info.url.starts_with("https://")) << info.url;
    EXPECT_TRUE(info.url.ends_with("/clues/3")) << info.url;

    urlConfigInfo talk;
    ASSERT_TRUE(UrlConfigGet("clue_talk_12", talk));
    EXPECT_TRUE(talk.url.ends_with("/12")) << talk.url;
    EXPECT_NE(talk.url, info.url);
}

TEST(UrlConfig, AnUnknownClassHasNoLink) {
    urlConfigInfo info{urlConfigInfo::OpenInBrowser, "kept"};
    EXPECT_FALSE(UrlConfigGet("patch_location", info));
    EXPECT_FALSE(UrlConfigGet("clue_", info));
    EXPECT_EQ(info.url, "kept");
}

} // namespace
