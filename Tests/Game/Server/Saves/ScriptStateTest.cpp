// The mission script's part of a saved game, written from one server and read into the same script
// loaded afresh by another, as a resumed game does.
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptTrigger.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Game/Server/Script/ScriptFixture.h"

#include <cstring>
#include <stdexcept>

namespace Tests {
namespace {

// Two triggers share a name; the "every" conditions keep timers, one nested under another.
constexpr const char* kMission = R"(<script>
    <action name="Nothing"/>
    <trigger name="Twin" action="Nothing" shots="5"><condition type="every" second="2"/></trigger>
    <trigger name="Twin" action="Nothing" shots="7"><condition type="every" second="3"/></trigger>
    <trigger name="Nested" action="Nothing">
        <condition type="every" second="1"><condition type="every" second="4"/></condition>
    </trigger>
</script>)";

class ScriptState : public ScriptTest {
protected:
    // The mission on a new server, with the variables that its operators would register.
    void Load(const char* mission = kMission) {
        if (server)
            server->Release();
        server = nullptr;
        ASSERT_NE(LoadXmlMission(mission), nullptr);
        g_scriptManager.VariableRegister("gold");
        g_scriptManager.VariableRegister("mood");
    }
    static std::vector<uint8_t> Write() {
        MemoryStream stream;
        g_scriptManager.Serialize(stream);
        return stream.Bytes();
    }
    void RunGame(uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i) {
            Advance(0.5);
            server->Tick();
        }
    }
    // The k-th loaded trigger named "Twin".
    static svrScriptTrigger& Twin(uint32_t k) {
        for (uint32_t i = 0; i < g_scriptManager.GetTriggerCount(); ++i) {
            svrScriptTrigger* trigger = g_scriptManager.GetTrigger(i);
            if (trigger->GetName() == "Twin" && k-- == 0)
                return *trigger;
        }
        throw std::logic_error("no such trigger");
    }
};

TEST_F(ScriptState, AnUnchangedScriptGetsBackEveryValueWithoutAMessage) {
    Load();
    g_scriptManager.VariableSet(0, "120");
    g_scriptManager.VariableSet(1, "calm");
    g_scriptManager.EnableCondition(9);
    g_scriptManager.SetLocalUnitId(42);
    g_scriptManager.FindTrigger("Nested")->SetEnabled(false);
    RunGame(5);
    const std::vector<uint8_t> saved = Write();

    Load();
    log.Clear();
    MemoryStream reading(saved);
    g_scriptManager.Serialize(reading);
    EXPECT_EQ(reading.Left(), 0u);
    EXPECT_TRUE(log.Matching(Log::Warning, {"Script Manager: "}).empty());
    EXPECT_EQ(g_scriptManager.VariableGet(0), "120");
    EXPECT_EQ(g_scriptManager.VariableGet(1), "calm");
    EXPECT_TRUE(g_scriptManager.IsConditionEnabled(9));
    EXPECT_EQ(g_scriptManager.GetLocalUnitId(), 42);
    EXPECT_FALSE(g_scriptManager.FindTrigger("Nested")->IsEnabled());
    // The timers too: the same bytes come out again.
    EXPECT_EQ(Write(), saved);
}

// Each stored trigger of a name goes into the loaded one in the same place among those of that name,
// so the second keeps its own state and the stream stays in step.
TEST_F(ScriptState, TriggersOfOneNameAreMatchedInOrder) {
    Load();
    Twin(0).SetEnabled(false);
    Twin(0).SetShots(1);
    Twin(1).SetShots(9);
    RunGame(3);
    const std::vector<uint8_t> saved = Write();
    Load();
    MemoryStream reading(saved);
    g_scriptManager.Serialize(reading);
    EXPECT_EQ(reading.Left(), 0u);
    EXPECT_FALSE(Twin(0).IsEnabled());
    EXPECT_EQ(Twin(0).GetShots(), 1);
    EXPECT_TRUE(Twin(1).IsEnabled());
    EXPECT_EQ(Twin(1).GetShots(), 9);
    EXPECT_EQ(Write(), saved);
}

TEST_F(ScriptState, AStoredVariableThatTheScriptLacksIsAddedWithAMessage) {
    Load();
    g_scriptManager.VariableSet(g_scriptManager.VariableRegister("lost"), "found");
    const std::vector<uint8_t> saved = Write();
    Load();
    MemoryStream reading(saved);
    g_scriptManager.Serialize(reading);
    EXPECT_EQ(g_scriptManager.VariableGet(g_scriptManager.VariableRegister("lost")), "found");
    EXPECT_EQ(log.Matching(Log::Warning, {"Variable with name 'lost' not found"}).size(), 1u);
    EXPECT_EQ(log.Matching(Log::Warning, {"Number of saved script system variables (3differs from number of "
                                          "loaded from map (2)."})
                  .size(),
              1u);
}

// Stored parts that the loaded script cannot take in would leave bytes in the stream that every later
// field would be read from: such a part is refused. Fewer stored parts only warn.
TEST_F(ScriptState, AStoredPartThatCannotBeReadInStepIsRefused) {
    Load();
    const std::vector<uint8_t> saved = Write();
    const struct {
        const char* name;
        const char* mission;
        bool refused;
    } cases[] = {
        // A stored trigger not found has conditions to read.
        {"trigger gone", R"(<script><action name="Nothing"/>
            <trigger name="Twin" action="Nothing"><condition type="every" second="2"/></trigger>
            <trigger name="Nested" action="Nothing">
                <condition type="every" second="1"><condition type="every" second="4"/></condition>
            </trigger></script>)",
         true},
        // More stored conditions than the loaded trigger has.
        {"condition gone", R"(<script><action name="Nothing"/>
            <trigger name="Twin" action="Nothing"><condition type="every" second="2"/></trigger>
            <trigger name="Twin" action="Nothing"/>
            <trigger name="Nested" action="Nothing">
                <condition type="every" second="1"><condition type="every" second="4"/></condition>
            </trigger></script>)",
         true},
        // More stored children than the loaded condition has.
        {"child gone", R"(<script><action name="Nothing"/>
            <trigger name="Twin" action="Nothing"><condition type="every" second="2"/></trigger>
            <trigger name="Twin" action="Nothing"><condition type="every" second="3"/></trigger>
            <trigger name="Nested" action="Nothing"><condition type="every" second="1"/></trigger></script>)",
         true},
        // A trigger more than stored: it keeps its loaded state.
        {"trigger added", R"(<script><action name="Nothing"/>
            <trigger name="Twin" action="Nothing"><condition type="every" second="2"/></trigger>
            <trigger name="Twin" action="Nothing"><condition type="every" second="3"/></trigger>
            <trigger name="Nested" action="Nothing">
                <condition type="every" second="1"><condition type="every" second="4"/></condition>
            </trigger>
            <trigger name="New" action="Nothing"/></script>)",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.mission);
        log.Clear();
        MemoryStream reading(saved);
        if (c.refused) {
            EXPECT_THROW(g_scriptManager.Serialize(reading), wkStreamExceptionReport);
            EXPECT_NE(reading.GetErrorText().find("Script Manager: "), std::string::npos);
        } else {
            EXPECT_NO_THROW(g_scriptManager.Serialize(reading));
            EXPECT_EQ(reading.Left(), 0u);
        }
        EXPECT_FALSE(log.Matching(Log::Warning, {"Script Manager: "}).empty());
    }
}

TEST_F(ScriptState, MoreThanSixteenStoredEventFlagsAreRefusedAndFewerKeepTheRest) {
    Load();
    std::vector<uint8_t> saved = Write();
    // Event id, ability name, item name, the variable count, "gold" and "mood" with empty values, then
    // the flag count.
    const size_t flagCount = 4 + 4 + 4 + 4 + (4 + 4 + 4) + (4 + 4 + 4);
    uint32_t count = 0;
    std::memcpy(&count, saved.data() + flagCount, 4);
    ASSERT_EQ(count, 16u);

    std::vector<uint8_t> more = saved;
    count = 17;
    std::memcpy(more.data() + flagCount, &count, 4);
    more.insert(more.begin() + static_cast<long>(flagCount + 4), 1);
    Load();
    MemoryStream reading(more);
    EXPECT_THROW(g_scriptManager.Serialize(reading), wkStreamExceptionReport);

    // Fifteen: the last flag keeps what the loaded conditions set.
    std::vector<uint8_t> fewer = saved;
    count = 15;
    std::memcpy(fewer.data() + flagCount, &count, 4);
    fewer.erase(fewer.begin() + static_cast<long>(flagCount + 4 + 15));
    Load();
    g_scriptManager.EnableCondition(15);
    MemoryStream shortened(fewer);
    EXPECT_NO_THROW(g_scriptManager.Serialize(shortened));
    EXPECT_TRUE(g_scriptManager.IsConditionEnabled(15));
    EXPECT_EQ(log.Matching(Log::Warning, {"Number of saved script system event parts (15differs"}).size(),
              1u);
}

} // namespace
} // namespace Tests
