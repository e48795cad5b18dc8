// A server on a copy of the data whose global script the test writes, and conditions that stand in for
// the keyword families: each holds during one event, as the event conditions do.
#pragma once

#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptTrigger.h"
#include "Tests/Support/Simulation/SimulationTest.h"

#include <functional>
#include <string>

namespace Tests {

// Holds while its event is dispatched, then asks its children.
class EventCondition : public svrScriptCondition {
public:
    explicit EventCondition(svrScriptEvent event) : event(event) { g_scriptManager.EnableCondition(event); }
    bool Execute() override {
        ++evaluations;
        return g_scriptManager.GetEventId() == event && svrScriptCondition::Execute();
    }
    int evaluations = 0;

private:
    svrScriptEvent event;
};

// Runs a test's step as an operator.
class StepOperator : public svrScriptOperator {
public:
    explicit StepOperator(std::function<bool()> step) : step(std::move(step)) {}
    bool Execute() override { return step(); }

private:
    std::function<bool()> step;
};

class ScriptTest : public SimulationTest {
protected:
    // Writes the global script, then makes the server on the test map without its own script, so that
    // the global script is all there is.
    void Load(const std::string& globalScript) {
        data.Write("Scripts/global.xml", globalScript);
        NameMapScript("");
        core = data.MakeCore();
        core->GetTimer()->Hold();
        ASSERT_NE(MakeServer(), nullptr);
    }
    // The server on the test map with `text` as the map's own script, read the way a map's script is read:
    // a name ending in ".crs" holds the text form, any other name XML. Null when the map load failed.
    svrServer* LoadMission(const std::string& text, const std::string& scriptName);
    svrServer* LoadXmlMission(const std::string& text) { return LoadMission(text, "mission.xml"); }
    svrServer* LoadTextMission(const std::string& text) { return LoadMission(text, "mission.crs"); }
    // Makes the test map name `scriptName` as its script, whether or not the file exists.
    void NameMapScript(const std::string& scriptName);
    // Writes a script below Scripts/.
    void WriteScript(const std::string& scriptName, const std::string& text) {
        data.Write("Scripts/" + scriptName, text);
    }
    // Puts the shipped script of that name into the test's data.
    void UseShippedScript(const std::string& scriptName);
    // Makes the server from the data as the test left it; null when the map load failed.
    svrServer* Start();

    // An action of the given steps, added to the script.
    svrScriptAction& AddAction(const std::string& name, std::initializer_list<std::function<bool()>> steps);
    // A trigger on one event condition.
    svrScriptTrigger& AddTrigger(const std::string& name, svrScriptAction& action, svrScriptEvent event,
                                 int32_t shots = svrScriptTrigger::kUnlimitedShots);

    DataCopy data;
};

} // namespace Tests
