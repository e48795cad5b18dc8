#include "Tests/Game/Server/Script/ConditionFixture.h"

#include "Tests/Game/Common/Units/MemoryStream.h"

#include <cstring>

namespace Tests {
namespace {

using Ticks = std::vector<uint32_t>;
using Firings = std::map<std::string, Ticks>;

// Half-second ticks keep the sums of game time exact.
constexpr double kHalfSecond = 0.5;

class Every : public ConditionTest {
protected:
    // An "every" of these values in a trigger of its own, which the test keeps to save and load it.
    svrScriptCondition& AddEvery(const std::string& name, svrScriptValues values) {
        svrScriptCondition* every = g_scriptManager.CreateCondition("every");
        every->Initialize(std::move(values));
        auto trigger =
            std::make_unique<svrScriptTrigger>(name, *g_scriptManager.FindAction("Nothing"), kShots, true);
        trigger->AddCondition(every);
        EXPECT_TRUE(g_scriptManager.AddTrigger(std::move(trigger)));
        return *every;
    }
};

TEST_P(Every, AnIntervalCountsFromTheTickThatEndedThePreviousOne) {
    const Probes probes = {
        {"Five", R"(<condition type="every" second="5"/>)", 0},
        {"One", R"(<condition type="every" second="1"/>)", 0},
        {"Zero", R"(<condition type="every" second="0"/>)", 0},
        {"SkipTwo", R"(<condition type="every" second="1" skips="2"/>)", 0},
        {"NotIgnored", R"(<condition type="every" not="1" second="5"/>)", 0},
        {"Default", R"(<condition type="every"/>)", 0},
    };
    StartWith(probes);
    const Ticks everyTick = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const Ticks eachSecond = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    EXPECT_EQ(FiringTicks({"Five", "One", "Zero", "SkipTwo", "NotIgnored", "Default"}, 20, kHalfSecond),
              (Firings{{"Five", {10, 20}},
                       {"One", eachSecond},
                       {"Zero", everyTick},
                       // The first two completed intervals restart the interval and are false.
                       {"SkipTwo", {6, 8, 10, 12, 14, 16, 18, 20}},
                       {"NotIgnored", {10, 20}},
                       {"Default", eachSecond}}));
    // Time beyond the interval is not carried over: with 0.3 s ticks each 1 s interval lasts 1.2 s.
    StartWith(probes);
    EXPECT_EQ(FiringTicks({"One"}, 12, 0.3), (Firings{{"One", {4, 8, 12}}}));
}

TEST_P(Every, TheDelayModeCountsTheFirstIntervalFromTheFirstTest) {
    // Each "every" is tested only once Armed is 1.
    StartWith({{"Delayed", R"(<condition type="check_var" name="Armed" value="1">
                              <condition type="every" second="2" delay_mode="1"/></condition>)",
                0},
               {"Prompt", R"(<condition type="check_var" name="Armed" value="1">
                             <condition type="every" second="2"/></condition>)",
                0}});
    Tick(20, kHalfSecond);
    g_scriptManager.VariableSet(g_scriptManager.VariableRegister("Armed"), "1");
    // Prompt counts the 10 s that passed untested; Delayed starts at its first test.
    EXPECT_EQ(FiringTicks({"Delayed", "Prompt"}, 9, kHalfSecond),
              (Firings{{"Delayed", {5, 9}}, {"Prompt", {1, 5, 9}}}));
}

TEST_P(Every, TheGameSpeedActsTwice) {
    StartWith({{"Four", R"(<condition type="every" second="4"/>)", 0}});
    Server().GetGameTimer().SetSpeed(2.0);
    // The tick at which the interval takes the new speed counts nothing; then 4 s of interval pass in
    // 1 s of real time.
    Tick(1, kHalfSecond);
    EXPECT_EQ(FiringTicks({"Four"}, 4, kHalfSecond), (Firings{{"Four", {2, 4}}}));
    Server().GetGameTimer().SetSpeed(0.0);
    EXPECT_EQ(FiringTicks({"Four"}, 20, kHalfSecond), (Firings{{"Four", {}}}));
}

TEST_P(Every, EachTestLogsTheSecondsOfItsInterval) {
    StartWith({{"One", R"(<condition type="every" second="1"/>)", 0}});
    Tick(3, kHalfSecond);
    // The interval ended at the second tick, so the third counts from there.
    EXPECT_EQ(log.Matching(Log::Debug, {"every(1) Timer value: 0.5\n"}).size(), 2u);
    EXPECT_EQ(log.Matching(Log::Debug, {"every(1) Timer value: 1\n"}).size(), 1u);
}

TEST_P(Every, ASavedIntervalGoesOnWhereItStoodWithItsSkipsAndDelay) {
    StartWith({});
    // Delay mode and one skip: the first test restarts the interval, the first completed one is skipped.
    const svrScriptValues values = {"0", "2", "1", "1"};
    svrScriptCondition& saved = AddEvery("Saved", values);
    Tick(3, kHalfSecond);
    MemoryStream written;
    saved.Serialize(written);
    // After the base part: the delay mode, the skips left, the interval's seconds and its speed.
    constexpr size_t kRecord = 1 + 4 + 8 + 8;
    ASSERT_GE(written.Bytes().size(), kRecord);
    const uint8_t* record = written.Bytes().data() + written.Bytes().size() - kRecord;
    int32_t skips = 0;
    double total = 0;
    double speed = 0;
    std::memcpy(&skips, record + 1, 4);
    std::memcpy(&total, record + 5, 8);
    std::memcpy(&speed, record + 13, 8);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(skips, 1);
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_EQ(speed, 1.0);

    MemoryStream reading(written.Bytes());
    AddEvery("Restored", values).Serialize(reading);
    EXPECT_EQ(reading.Left(), 0u);
    AddEvery("Fresh", values);
    EXPECT_EQ(FiringTicks({"Saved", "Restored", "Fresh"}, 10, kHalfSecond),
              (Firings{{"Saved", {6, 10}}, {"Restored", {6, 10}}, {"Fresh", {9}}}));
}

SC_CONDITION_FORMS(Every);

} // namespace
} // namespace Tests
