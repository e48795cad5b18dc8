// The listing's datagrams: what one side writes the other reads back, and anything cut short or padded
// is no datagram at all.
#include "Platform/Online/QueryMessage.h"
#include "Platform/Online/Keys.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::Online;

// Covers the uneven cases: a key with an empty value, two player rows with one text for each
// player key, and no teams.
QueryAnswer SampleAnswer() {
    QueryAnswer answer;
    answer.token = 0xdeadbeef;
    answer.instance = 7;
    answer.gameName = "sablecrest";
    answer.server = {{KeyHostName, "Ann's game"}, {KeyNumPlayers, "1"}, {KeyTimeLimit, ""}};
    answer.playerKeys = {KeyPlayer, KeyTeam};
    answer.players = {{"Ann", "1"}, {"Bob", "2"}};
    return answer;
}

TEST(QueryMessage, AnswersAndQueriesReadBackAsWritten) {
    const QueryAnswer sent = SampleAnswer();
    const std::optional<QueryAnswer> got = DecodeAnswer(EncodeAnswer(sent));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->token, sent.token);
    EXPECT_EQ(got->instance, 7u);
    EXPECT_EQ(got->server, sent.server);
    EXPECT_EQ(got->playerKeys, sent.playerKeys);
    EXPECT_EQ(got->players, sent.players);
    EXPECT_TRUE(got->teams.empty());

    const std::optional<QueryRequest> query = DecodeQuery(EncodeQuery({42, "sablecrest"}));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->token, 42u);
    EXPECT_EQ(query->gameName, "sablecrest");
    // Both kinds of datagram carry a token and a game name, so the decoders must tell them apart
    // by kind.
    EXPECT_FALSE(DecodeAnswer(EncodeQuery({42, "sablecrest"}))) << "a query is no answer";
    EXPECT_FALSE(DecodeQuery(EncodeAnswer(sent))) << "an answer is no query";
}

TEST(QueryMessage, ATruncatedOrPaddedDatagramIsRefused) {
    const std::vector<uint8_t> answer = EncodeAnswer(SampleAnswer());
    // Tries every proper prefix, from no bytes to all but the last, so a cut inside any field is
    // covered.
    for (size_t length = 0; length < answer.size(); ++length)
        EXPECT_FALSE(DecodeAnswer(std::span(answer.data(), length))) << length;
    // A single extra byte is enough: the decoder must end exactly where the datagram does.
    std::vector<uint8_t> padded = answer;
    padded.push_back(0);
    EXPECT_FALSE(DecodeAnswer(padded));

    std::vector<uint8_t> otherFormat = answer;
    // Byte 4, right after the four-byte start, holds the format number.
    otherFormat[4] = kQueryFormat + 1;
    EXPECT_FALSE(DecodeAnswer(otherFormat));
}

TEST(QueryMessage, LongTextsAndListsAreCutToWhatTheFormatHolds) {
    QueryAnswer answer = SampleAnswer();
    // Encoding shortens what does not fit instead of failing: 300 letters become 255, and 300
    // players become kMaxEntries. The lengths written must match the shortened data, or decoding
    // would refuse it.
    answer.server = {{KeyHostName, std::string(300, 'x')}};
    answer.players.assign(300, {"p", "1"});
    const std::optional<QueryAnswer> got = DecodeAnswer(EncodeAnswer(answer));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->server[0].second.size(), 255u);
    EXPECT_EQ(got->players.size(), kMaxEntries);
}

TEST(Keys, NamesAndNumbersMatch) {
    EXPECT_EQ(KeyName(KeyGameMode), "gamemode");
    EXPECT_EQ(KeyNumber("team_"), KeyTeam);
    // Neither lookup fails on something unknown: a name gives 0, a number gives an empty name.
    EXPECT_EQ(KeyNumber("nosuchkey"), 0);
    EXPECT_EQ(KeyName(99), "");
}

} // namespace
