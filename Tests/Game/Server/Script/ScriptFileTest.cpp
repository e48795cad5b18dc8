/*
 * Checks how a script becomes actions and triggers, and how the texts in it become values. The
 * loading tests write a script into a copy of the data, start a server on it, and then read the
 * global script manager and the log. That manager is shared by everything here, so a test that
 * needs a second server first releases the old one and clears the `server` pointer. The value
 * tests set defines in the manager by hand or call the parsing functions directly.
 */
#include "Tests/Game/Server/Script/ScriptFixture.h"

#include "Game/Server/Script/svrScriptOperatorValues.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tests {
namespace {

using ScriptFile = ScriptTest;

// The two elements name each other. The trigger needs its action to exist when it is read, so
// actions go first, and the action's operator has to accept the name of a trigger that is not
// there yet.
TEST_F(ScriptFile, ActionsLoadBeforeTriggersWhateverTheirOrder) {
    Load(R"(<script>
        <trigger name="Early" action="Late" enabled="0" shots="2"/>
        <action name="Late"><op type="trigger_enable" name="Early"/></action>
    </script>)");
    ASSERT_EQ(g_scriptManager.GetActionCount(), 1u);
    svrScriptTrigger* early = g_scriptManager.FindTrigger("Early");
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->IsEnabled());
    EXPECT_EQ(early->GetShots(), 2);
    EXPECT_TRUE(g_scriptManager.FindAction("Late")->Execute());
    EXPECT_TRUE(early->IsEnabled());
}

// One unknown operator costs the whole action: "Call" is no keyword, so "Broken" goes, and with it
// the trigger that names it. An action without operators is valid. Unreadable attributes do not
// drop a trigger: enabled="x" counts as on and shots="abc" as unlimited.
TEST_F(ScriptFile, ABadElementIsDroppedWithItsReportAndTheRestLoads) {
    Load(R"(<script>
        <action><op type="call"/></action>
        <action name="Broken"><op type="call"/><op type="Call"/></action>
        <action name="Empty"/>
        <trigger name="OnBroken" action="Broken"/>
        <trigger action="Empty"/>
        <trigger name="NoAction"/>
        <trigger name="Loose" action="Empty" enabled="x" shots="abc"/>
    </script>)");
    EXPECT_EQ(g_scriptManager.GetActionCount(), 1u);
    EXPECT_EQ(g_scriptManager.FindAction("Broken"), nullptr);
    ASSERT_EQ(g_scriptManager.GetTriggerCount(), 1u);
    svrScriptTrigger* loose = g_scriptManager.FindTrigger("Loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->IsEnabled());
    EXPECT_EQ(loose->GetShots(), svrScriptTrigger::kUnlimitedShots);
    for (const char* report :
         {"[SCRIPT]['Game\\Server\\svrScriptAction', line 102, func 'svrScriptAction::Initialize']\n",
          "[SCRIPT]['Game\\Server\\svrScriptTrigger', line 72, func "
          "'svrScriptTrigger::Initialize']\n[ERROR]\nBroken\n[/ERROR]\n",
          "[SCRIPT]['Game\\Server\\svrScriptTrigger', line 55, func 'svrScriptTrigger::Initialize']\n",
          "[SCRIPT]['Game\\Server\\svrScriptTrigger', line 61, func 'svrScriptTrigger::Initialize']\n"})
        EXPECT_EQ(log.Matching(Log::Error, {report}).size(), 1u) << report;
}

// The defines of one map's text script are gone when the next map's XML script is read.
TEST_F(ScriptFile, AnUnknownConditionDropsItsTriggerAndAnXmlScriptHasNoDefines) {
    ASSERT_NE(LoadTextMission(R"(define("Who", "Soldier"); action<"A">{})"), nullptr);
    // The first server has to be gone before the next mission is loaded, since both fill the same
    // script manager.
    Server().Release();
    server = nullptr;
    // The first set_var makes the result clear: "before" would mean that the second never ran, and
    // "Soldier" that the old define was still there.
    ASSERT_NE(LoadXmlMission(R"(<script>
        <action name="Set"><op type="set_var" name="Out" value="before"/>
            <op type="set_var" name="Out" value="$Who"/></action>
        <trigger name="Typo" action="Set"><condition type="Killed"/></trigger>
        <trigger name="Fine" action="Set"><condition type="killed"/></trigger>
    </script>)"),
              nullptr);
    EXPECT_EQ(g_scriptManager.FindTrigger("Typo"), nullptr);
    EXPECT_NE(g_scriptManager.FindTrigger("Fine"), nullptr);
    ASSERT_TRUE(g_scriptManager.FindAction("Set")->Execute());
    EXPECT_EQ(g_scriptManager.VariableGet(g_scriptManager.VariableRegister("Out")), "");
}

// Of the three, only the document without a root element is reported.
TEST_F(ScriptFile, AMissingOrBrokenGlobalScriptLeavesAnEmptyScript) {
    // A document that cannot be parsed ends in an empty script without a script error. The server
    // must still start, as Load() asserts.
    Load("<script");
    EXPECT_EQ(g_scriptManager.GetActionCount(), 0u);
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
    Server().Release();
    server = nullptr;
    Load("<!-- no root -->");
    EXPECT_EQ(g_scriptManager.GetActionCount(), 0u);
    EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]['Game\\Server\\ScriptManager', line 342, func "
                                        "'svrScriptManager::Initialize']"})
                  .size(),
              1u);
    // Drops the report of the document without a root, which would otherwise fail the last check.
    log.Clear();
    Server().Release();
    server = nullptr;
    // Load() would write the file again, so the core and the server are made by hand here. The map
    // plan in the data copy still names no script of its own.
    data.Remove("Scripts/global.xml");
    core = data.MakeCore();
    ASSERT_NE(MakeServer(), nullptr);
    EXPECT_EQ(g_scriptManager.GetTriggerCount(), 0u);
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
}

TEST_F(ScriptFile, KeywordsCompareExactly) {
    Load("<script/>");
    // The caller owns the operator that CreateOperator() returns. For an unknown keyword it
    // returns null, so the second call leaves nothing to free.
    std::unique_ptr<svrScriptOperator> call(g_scriptManager.CreateOperator("call"));
    EXPECT_NE(call, nullptr);
    EXPECT_EQ(g_scriptManager.CreateOperator("Call"), nullptr);
}

// Each parameter is a name with its default. Missing values and "#def" take the default, so {"1",
// "#def"} becomes {"1", "x", "y"}.
TEST_F(ScriptFile, ValuesTakeTheirDefaultsAndADefineReferenceTheDefinesText) {
    Load("<script/>");
    const std::vector<svrScriptParam> params{{"not", "0"}, {"a", "x"}, {"b", "y"}};
    svrScriptValues values{"1", "#def"};
    ScriptValues::Resolve(params, values);
    EXPECT_EQ(values, (svrScriptValues{"1", "x", "y"}));
    g_scriptManager.SetDefine("d", "#def");
    g_scriptManager.SetDefine("on", "1");
    // Defines are replaced before defaults are applied: "$d" becomes "#def" and then the default
    // "0". An unknown define gives an empty text. The fourth value has no parameter, so its "#def"
    // stays as written.
    values = {"$d", "$none", "$on", "#def"};
    ScriptValues::Resolve(params, values);
    EXPECT_EQ(values, (svrScriptValues{"0", "", "1", "#def"}));
}

// The flag is taken from the text as passed in, before defines are replaced. "$on" therefore does
// not negate, although the define exists and holds "1".
TEST_F(ScriptFile, TheNotFlagReadsTheRawValue) {
    Load("<script/>");
    g_scriptManager.SetDefine("on", "1");
    EventCondition byDefine(ScriptEventClientEvent);
    byDefine.Initialize(svrScriptValues{"$on"});
    EXPECT_FALSE(byDefine.IsNot());
    EventCondition plain(ScriptEventClientEvent);
    plain.Initialize(svrScriptValues{"1"});
    EXPECT_TRUE(plain.IsNot());
}

// Blanks and one sign may come before the digits, and reading stops at the first other character.
// The return value separates a real 0 from a text without digits, and a number too large for 32
// bits is held at 2147483647.
TEST(ScriptValues, TheLeadingIntegerOfAText) {
    const struct {
        const char* text;
        int32_t value;
        bool digits;
    } cases[] = {{"12abc", 12, true},
                 {"  -7", -7, true},
                 {"+3", 3, true},
                 {"x1", 0, false},
                 {"", 0, false},
                 {"-", 0, false},
                 {"99999999999", 2147483647, true}};
    for (const auto& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(ScriptValues::ParseLeadingInteger(c.text, value), c.digits) << c.text;
        EXPECT_EQ(ScriptValues::LeadingInteger(c.text), c.value) << c.text;
    }
}

// An operator's number reads the leading part of its text as the C library's atof does.
TEST(ScriptValues, ANumberReadsAsTheCLibraryReadsIt) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A 1 with 400 zeros overflows by its digits alone, with no exponent in the text.
    const std::string longDigits = "1" + std::string(400, '0');
    const struct {
        std::string text;
        float value;
    } cases[] = {
        {"2.5", 2.5f},
        {"  -7.25 cells", -7.25f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"1e", 1.0f},
        {"0x10", 16.0f},
        {"-0X1.8p1", -3.0f},
        {"0x", 0.0f},
        {"0xg", 0.0f},
        {"+-5", 0.0f},
        {"- 5", 0.0f},
        {"", 0.0f},
        {"five", 0.0f},
        {"1e39", kInfinity},
        {"-1e400", -kInfinity},
        {longDigits, kInfinity},
        {"1e-400", 0.0f},
        {"0x1p99999", kInfinity},
        {"0x1p-99999", 0.0f},
        {"inf", kInfinity},
        {"-Infinity", -kInfinity},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptOperator::Number(c.text), c.value) << c.text;
        // Holds the table itself against atof, so a wrong expectation cannot pass unnoticed.
        EXPECT_EQ(static_cast<float>(std::atof(c.text.c_str())), c.value) << "the C library: " << c.text;
    }
    // Kept out of the table because NaN never equals itself and EXPECT_EQ would fail.
    EXPECT_TRUE(std::isnan(ScriptOperator::Number("nan")));
}

} // namespace
} // namespace Tests
