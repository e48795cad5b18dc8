// The per-player rules of "game/common.xml".
#include "Game/Server/Players/svrPlayerRules.h"

#include "Tests/Game/Common/Catalogues/TextFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The text is served from memory under the path that the rules look for. The files are gone when
// this returns, so the tests see only what the rules took from them.
svrPlayerRules Load(const std::string& text) {
    Tests::TextFiles files;
    files.Add("game/common.xml", text);
    svrPlayerRules rules;
    rules.Load(files);
    return rules;
}

TEST(PlayerRules, ReadsCapacityBuildersAndPenalties) {
    const svrPlayerRules rules = Load(R"(<root>
        <build value1="1.5" value2="2.5" value3="4"/>
        <cap value1="5" value2="3"/>
        <kill_penalty combat="0.25" civil="1" neutral="0.5"/>
    </root>)");
    EXPECT_EQ(rules.GetCapacity(), 5);
    EXPECT_EQ(rules.GetExtraCapacity(), 3);
    EXPECT_FLOAT_EQ(rules.GetBuilderRate(1), 1.5f);
    EXPECT_FLOAT_EQ(rules.GetBuilderRate(3), 4.0f);
    // Penalties count from 0 in the order combat, civil, neutral, whereas builder rates count from
    // 1 like their attributes. An index outside either range gives 0 instead of failing.
    EXPECT_FLOAT_EQ(rules.GetKillPenalty(0), 0.25f);
    EXPECT_FLOAT_EQ(rules.GetKillPenalty(2), 0.5f);
    EXPECT_EQ(rules.GetKillPenalty(3), 0.0f);
    EXPECT_EQ(rules.GetKillPenalty(-1), 0.0f);
    EXPECT_EQ(rules.GetBuilderRate(0), 0.0f);
}

TEST(PlayerRules, WhatTheFileDoesNotGiveStaysZero) {
    // A value that is not a number leaves its own field at 0 and does not spoil the one beside it.
    const svrPlayerRules partial = Load(R"(<root><cap value1="many" value2="2"/><build value2="3"/></root>)");
    EXPECT_EQ(partial.GetCapacity(), 0);
    EXPECT_EQ(partial.GetExtraCapacity(), 2);
    EXPECT_EQ(partial.GetBuilderRate(1), 0.0f);
    EXPECT_FLOAT_EQ(partial.GetBuilderRate(2), 3.0f);

    // XML that breaks off gives the same zeros as rules that were never loaded.
    for (const svrPlayerRules& rules : {Load("<root><cap value1="), svrPlayerRules()}) {
        EXPECT_EQ(rules.GetCapacity(), 0);
        EXPECT_EQ(rules.GetKillPenalty(1), 0.0f);
    }
    svrPlayerRules missing;
    missing.Load(Tests::TextFiles());
    EXPECT_EQ(missing.GetExtraCapacity(), 0);
}

} // namespace
