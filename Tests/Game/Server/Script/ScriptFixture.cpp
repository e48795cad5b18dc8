#include "Tests/Game/Server/Script/ScriptFixture.h"

#include "Engine/World/wkMapFormat.h"
#include "Stockpile/Folders.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace Tests {

namespace {

// The grids made from the test map's plan, and where their header keeps the plan's fingerprint: after
// the magic and the format version.
constexpr const char* kTestMapGrids[] = {"maps/test.cm", "maps/test.gm", "maps/test.hm"};
constexpr size_t kFingerprintOffset = 8;

std::string ReadShipped(const std::string& name) {
    std::ifstream file(Folders::DataFolder() / name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

// The grids carry the fingerprint of the plan that they were made from, so a plan that names a script
// needs copies of them that carry its own.
void ScriptTest::NameMapScript(const std::string& scriptName) {
    std::string plan = ReadShipped(std::string("maps/") + kTestMap);
    const std::string root = "<map ";
    const size_t at = plan.find(root);
    ASSERT_NE(at, std::string::npos);
    // In place of the map's own script, when it names one.
    const size_t end = plan.find('>', at);
    const size_t named = plan.find(" script=\"", at);
    if (named != std::string::npos && named < end)
        plan.erase(named, plan.find('"', named + 9) + 1 - named);
    plan.insert(at + root.size(), "script=\"" + scriptName + "\" ");
    data.Write(std::string("maps/") + kTestMap, plan);
    const uint32_t fingerprint = MapPlanFingerprint(plan.data(), static_cast<uint32_t>(plan.size()));
    for (const char* grid : kTestMapGrids) {
        std::string bytes = ReadShipped(grid);
        ASSERT_GE(bytes.size(), kFingerprintOffset + sizeof fingerprint) << grid;
        std::memcpy(bytes.data() + kFingerprintOffset, &fingerprint, sizeof fingerprint);
        data.Write(grid, bytes);
    }
}

void ScriptTest::UseShippedScript(const std::string& scriptName) {
    WriteScript(scriptName, ReadShipped("Scripts/" + scriptName));
}

svrServer* ScriptTest::Start() {
    core = data.MakeCore();
    core->GetTimer()->Hold();
    return MakeServer();
}

svrServer* ScriptTest::LoadMission(const std::string& text, const std::string& scriptName) {
    WriteScript(scriptName, text);
    NameMapScript(scriptName);
    return Start();
}

svrScriptAction& ScriptTest::AddAction(const std::string& name,
                                       std::initializer_list<std::function<bool()>> steps) {
    auto action = std::make_unique<svrScriptAction>();
    action->SetName(name);
    for (const auto& step : steps)
        action->AddOperator(new StepOperator(step));
    svrScriptAction& added = *action;
    EXPECT_TRUE(g_scriptManager.AddAction(std::move(action)));
    return added;
}

svrScriptTrigger& ScriptTest::AddTrigger(const std::string& name, svrScriptAction& action,
                                         svrScriptEvent event, int32_t shots) {
    auto trigger = std::make_unique<svrScriptTrigger>(name, action, shots, true);
    trigger->AddCondition(new EventCondition(event));
    svrScriptTrigger& added = *trigger;
    EXPECT_TRUE(g_scriptManager.AddTrigger(std::move(trigger)));
    return added;
}

} // namespace Tests
