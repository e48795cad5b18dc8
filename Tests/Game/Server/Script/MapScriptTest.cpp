// A map's own script, read with the map: XML or the text form by its name, and a script that cannot be
// read fails the map.
#include "Tests/Game/Server/Script/ScriptFixture.h"

namespace Tests {
namespace {

using MapScript = ScriptTest;

TEST_F(MapScript, AnXmlScriptLoadsWithTheMapAfterTheGlobalOne) {
    WriteScript("global.xml", R"(<script><action name="Global"/></script>)");
    ASSERT_NE(LoadXmlMission(R"(<script>
        <action name="Local"><op type="trigger_enable" name="Go"/></action>
        <trigger name="Go" action="Global" enabled="0"/>
    </script>)"),
              nullptr);
    EXPECT_EQ(g_scriptManager.GetActionCount(), 2u);
    ASSERT_NE(g_scriptManager.FindTrigger("Go"), nullptr);
    g_scriptManager.FindAction("Local")->Execute();
    EXPECT_TRUE(g_scriptManager.FindTrigger("Go")->IsEnabled());
}

TEST_F(MapScript, ATextScriptLoadsWithTheMap) {
    ASSERT_NE(LoadTextMission(R"(action<"Local">{ trigger_enable("Go", "1"); })"), nullptr);
    ASSERT_NE(g_scriptManager.FindAction("Local"), nullptr);
    EXPECT_EQ(g_scriptManager.FindAction("Local")->GetOperatorCount(), 1u);
}

TEST_F(MapScript, AScriptThatCannotBeReadFailsTheMap) {
    const struct {
        const char* name;
        const char* text; // null: the file is missing
    } cases[] = {
        {"missing.xml", nullptr},
        {"missing.crs", nullptr},
        {"broken.xml", "<script><action name=\"A\"></script>"},
        {"rootless.xml", "<!-- nothing but a comment -->"},
    };
    for (const auto& c : cases) {
        if (c.text)
            WriteScript(c.name, c.text);
        NameMapScript(c.name);
        EXPECT_EQ(Start(), nullptr) << c.name;
    }
}

TEST_F(MapScript, OnlyTheLowerCaseEndingMarksTheTextForm) {
    // Read as XML, so text-form statements fail it.
    EXPECT_EQ(LoadMission(R"(action<"A">{ beep(); })", "upper.CRS"), nullptr);
    EXPECT_NE(LoadMission(R"(<script><action name="A"/></script>)", "upper.CRS"), nullptr);
}

TEST_F(MapScript, NestingPastTheBoundIsReportedInsteadOfBuilt) {
    const uint32_t deep = 20000;
    std::string blocks = "on(x()){";
    for (uint32_t i = 0; i < deep; ++i)
        blocks += "if(x()){";
    blocks += std::string(deep + 1, '}');
    const std::string condition = "line 897, func 'svrScriptManager::CreateConditionFromText']\n[ERROR]\n";
    const struct {
        std::string script;
        std::string report;
    } cases[] = {
        {"on" + std::string(deep, '(') + "x()" + std::string(deep, ')') + "{}", condition},
        {blocks, "line 861, func 'svrScriptManager::CreateTriggerFromText']\n[ERROR]\n"},
    };
    for (const auto& c : cases) {
        log.Clear();
        ASSERT_NE(LoadTextMission(c.script), nullptr);
        EXPECT_EQ(log.Matching(Log::Error, {c.report}).size(), 1u);
        Server().Release();
        server = nullptr;
    }
}

} // namespace
} // namespace Tests
