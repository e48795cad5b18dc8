#include "Tests/Game/Server/Script/ScriptFixture.h"

namespace Tests {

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
