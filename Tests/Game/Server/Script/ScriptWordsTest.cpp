// The words that conditions and operators share, and the script variables.
#include "Tests/Game/Server/Script/ScriptFixture.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"

namespace Tests {
namespace {

class ScriptWords : public ScriptTest {
protected:
    // Each test starts from a script with nothing in it, so the words and variables below are put
    // straight to the manager and no trigger or variable of a mission can interfere.
    void SetUp() override { Load("<script/>"); }
};

// Words become small numbers: the sides run from 0 for neutral to 3 for any side, the comparisons
// from 0 for less to 4 for greater or equal. Each has a word and a digit or sign that mean the
// same, so "bad" and "2" both give 2.
TEST_F(ScriptWords, SidesAndComparisonsIgnoreCaseAndAnUnknownWordIsReported) {
    const struct {
        const char* text;
        int32_t side;
    } sides[] = {{"EvIl", 2}, {"bad", 2},     {"2", 2}, {"Good", 1}, {"1", 1},
                 {"AI", 0},   {"neutral", 0}, {"0", 0}, {"", 0},     {"ANYSIDE", 3}};
    for (const auto& c : sides)
        EXPECT_EQ(g_scriptManager.StrToSide(c.text), c.side) << c.text;
    const struct {
        const char* text;
        int32_t compare;
    } compares[] = {{"LESS", 0}, {"<", 0},       {"lesseq", 1}, {"<=", 1},        {"Equal", 2},
                    {"==", 2},   {"greater", 3}, {">", 3},      {"GreaterEq", 4}, {">=", 4}};
    for (const auto& c : compares)
        EXPECT_EQ(g_scriptManager.StrToComp(c.text), c.compare) << c.text;
    // This has to stand before the unknown words below, because their warnings go to the same log
    // and would make the check fail.
    EXPECT_TRUE(log.Matching(Log::Error, {"[WARNING"}).empty());

    // The fallbacks, 3 and 2, are also the answers to the known words "ANYSIDE" and "Equal". The
    // return value alone cannot tell a bad word from a good one; only the log can.
    EXPECT_EQ(g_scriptManager.StrToSide("Purple"), 3);
    EXPECT_EQ(g_scriptManager.StrToComp("Between"), 2);
    // The report shows the word in lower case, "purple" for "Purple", as it stands after the
    // folding that makes the comparison ignore case.
    EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]['Game\\Server\\ScriptManager', line 168, func "
                                        "'svrScriptManager::StrToSide']\n[WARNING 'Unknown side specified, "
                                        "defaulting to AnySide']\npurple\n[/WARNING]\n"})
                  .size(),
              1u);
    EXPECT_EQ(log.Matching(Log::Error, {"line 199, func 'svrScriptManager::StrToComp']\n[WARNING 'Unknown "
                                        "compare function specified, defaulting to ==']\nbetween\n"})
                  .size(),
              1u);
}

// A leading z of either case turns the number after it into a start zone. The number is cut to
// eight bits, so -1 becomes 255 and 258 becomes 2, and text after the digits is ignored.
TEST_F(ScriptWords, APlayerIsAnIdOrAStartZone) {
    const struct {
        const char* text;
        bool result;
        uint8_t id;
        bool byZone;
    } cases[] = {{"3", true, 3, false}, {"Z3", true, 3, true},     {"z", true, 0, true},
                 {"", false, 0, false}, {" -1", true, 255, false}, {"258x", true, 2, false}};
    for (const auto& c : cases) {
        // Both outputs start with values that differ from the expected ones, 99 and the opposite
        // flag. A call that left one of them unwritten would fail here, even where it returns
        // false.
        uint8_t id = 99;
        bool byZone = !c.byZone;
        EXPECT_EQ(g_scriptManager.StrToPlayerId(c.text, id, byZone), c.result) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
        EXPECT_EQ(byZone, c.byZone) << c.text;
    }

    // The player's id, 1, and its start zone, 4, differ on purpose: if the flag were ignored,
    // asking for zone 1 would wrongly succeed and asking for zone 4 would fail.
    RecordingPlayer& good = AddPlayer(1, 1);
    good.SetNativeZone(4);
    EXPECT_TRUE(g_scriptManager.CheckUnitPlayer(1, 1, false));
    EXPECT_TRUE(g_scriptManager.CheckUnitPlayer(1, 4, true));
    EXPECT_FALSE(g_scriptManager.CheckUnitPlayer(1, 1, true)) << "no player starts in zone 1";
    EXPECT_FALSE(g_scriptManager.CheckUnitPlayer(2, 1, false));
    EXPECT_FALSE(g_scriptManager.CheckUnitPlayer(1, 7, false)) << "no such player";
    // The wildcard accepts player 9 although this test adds only player 1, so it does not depend
    // on the player being found.
    EXPECT_TRUE(g_scriptManager.CheckUnitPlayer(9, svrScriptManager::kAnyPlayer, false));
}

// The words that begin with Any test the kind of unit. Any other word is compared with the
// template name, and there case counts: "Soldier" matches the soldier and "soldier" matches
// nothing.
TEST_F(ScriptWords, TypeWordsNameAKindOfUnitOrATemplate) {
    const kaServerUnit* soldier = &AddUnit("Soldier", 0, {20, 20});
    const kaServerUnit* car = &AddUnit("WatchCar", 0, {24, 20});
    const kaServerUnit* scroll = &AddUnit("DarkWaterScroll", 0, {28, 20});
    // A building stands on the map as a static unit.
    RecordingUnit& bank = AddUnit("Bank", 0, {40, 40});
    bank.SetStatic(true);
    const kaServerUnit* building = &bank;
    // AnyBuilding is expected to accept the scroll as well as the bank, which rests on both being
    // static. If the scroll were not, the table would no longer describe the units, so the test
    // stops here.
    ASSERT_TRUE(scroll->IsStatic()) << "a scroll lies still";
    const struct {
        const char* word;
        bool soldier, car, scroll, building, none;
    } cases[] = {
        {"AnyUnit", true, true, true, true, true},         {"AnyType", true, true, true, true, true},
        {"AnyHumanoid", true, false, false, false, false}, {"AnyVehicle", false, true, false, false, false},
        {"AnyBuilding", false, false, true, true, false},  {"AnyScroll", false, false, true, false, false},
        {"Soldier", true, false, false, false, false},     {"soldier", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g_scriptManager.CheckUnitType(soldier, c.word), c.soldier) << c.word;
        EXPECT_EQ(g_scriptManager.CheckUnitType(car, c.word), c.car) << c.word;
        EXPECT_EQ(g_scriptManager.CheckUnitType(scroll, c.word), c.scroll) << c.word;
        EXPECT_EQ(g_scriptManager.CheckUnitType(building, c.word), c.building) << c.word;
        // A null unit is a valid argument: it passes for AnyUnit and AnyType and fails every
        // narrower word.
        EXPECT_EQ(g_scriptManager.CheckUnitType(nullptr, c.word), c.none) << c.word;
    }
}

TEST_F(ScriptWords, UnitStatsComeFromTheTemplateOrTheUnit) {
    RecordingUnit& car = AddUnit("WatchCar", 0, {24, 20});
    // With 120 set on the unit, its current health cannot be mistaken for the 300 that "#max"
    // gives.
    car.SetHealth(120);
    const kaUnitTemplate& carTemplate = *car.GetTemplate();
    const struct {
        const char* stat;
        const char* which;
        bool found;
        float value;
    } cases[] = {
        {"hp", "#max", true, 300},
        {"hp", "#cur", true, 120},
        {"armor", "#max", true, carTemplate.armor},
        {"speed", "#max", true, carTemplate.runSpeed},
        {"cap", "#max", true, 4},
        {"cap", "#cur", true, 0},
        {"attspeed", "#cur", true, car.GetAttackTime()},
        {"attspeed", "#max", false, 0},
        {"hp", "max", false, 0},
        {"HP", "#cur", false, 0},
    };
    for (const auto& c : cases) {
        float value = -1;
        EXPECT_EQ(g_scriptManager.GetUnitStat(&car, c.stat, c.which, value), c.found) << c.stat << c.which;
        // The value is compared only when the stat was found; what a failed call leaves in it is
        // not part of the contract tested here.
        if (c.found) {
            EXPECT_FLOAT_EQ(value, c.value) << c.stat << c.which;
        }
    }
    float value = 0;
    EXPECT_FALSE(g_scriptManager.GetUnitStat(nullptr, "hp", "#cur", value));
}

// A variable is reached by the index that registration returns. Registering a name again gives the
// same index and adds nothing, so callers may register on each use instead of keeping the index.
TEST_F(ScriptWords, VariablesAreNamedTextsInRegistrationOrder) {
    const int32_t lives = g_scriptManager.VariableRegister("Lives");
    const int32_t score = g_scriptManager.VariableRegister("Score");
    EXPECT_EQ(g_scriptManager.VariableRegister("Lives"), lives);
    EXPECT_NE(lives, score);
    EXPECT_EQ(g_scriptManager.VariableGet(lives), "");
    EXPECT_TRUE(g_scriptManager.VariableSet(lives, "3 left"));
    EXPECT_EQ(g_scriptManager.VariableGet(lives), "3 left");

    // Two names are registered, so -1 and 2 lie just outside the valid indices 0 and 1. Setting
    // returns false and reading gives an empty text, and each leaves one report.
    EXPECT_FALSE(g_scriptManager.VariableSet(-1, "x"));
    EXPECT_EQ(g_scriptManager.VariableGet(2), "");
    EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]['Game\\Server\\ScriptManager', line 1517, func "
                                        "'svrScriptManager::VariableSet']\n"})
                  .size(),
              1u);
    EXPECT_EQ(log.Matching(Log::Error, {"line 1528, func 'svrScriptManager::VariableGet']\n"}).size(), 1u);

    // A new map forgets them.
    Server().Release();
    // The manager is a global object that outlives the server, so its variables would carry over
    // if a new start did not clear them. The count is read before any name is registered again.
    server = nullptr;
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(g_scriptManager.GetVariableCount(), 0u);
}

} // namespace
} // namespace Tests
