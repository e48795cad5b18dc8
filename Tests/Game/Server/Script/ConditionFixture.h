// A running game whose map script holds one probe trigger for each condition under test: a probe fires
// an empty action whenever its condition holds, and its spent shots tell how often that was. Each test
// runs twice, on the script written in XML and on its twin in the text form, whose condition calls give
// the parameters by position. A good player 1 and an evil player 2 play the game, so their units act on
// the ticks; their units are created as a player creates them.
#pragma once

#include "Tests/Game/Server/Script/ScriptFixture.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <map>
#include <string>
#include <vector>

namespace Tests {

struct Probe {
    // The trigger's name.
    std::string name;
    // One "condition" element, with its sub-conditions.
    std::string condition;
    // How often it should have fired when the test looks.
    int32_t fires;
};

using Probes = std::vector<Probe>;

enum class ScriptForm { Xml, Text };

// The plain error block of a condition class: "[SCRIPT]['Game\Server\<class>', line <line>, func
// '<class>::<function>']".
std::string Report(const std::string& className, int line, const std::string& function = "Execute");

// The text form of one "condition" element and its sub-conditions: its keyword's call with every
// declared parameter by position, "!" for the not flag, and the sub-conditions after "&&".
std::string ConditionText(const std::string& conditionXml);

class ConditionTest : public ScriptTest, public testing::WithParamInterface<ScriptForm> {
protected:
    static constexpr int32_t kShots = 1000;
    static constexpr double kTickSeconds = 0.1;

    // Loads a script of the probes and starts the game. `gated` probes hold only inside AnyEvent, so that
    // the conditions that belong to no event are not tested in the events that the game dispatches itself
    // (the event flags stay set for the whole process).
    void StartWith(const Probes& probes, bool gated = false);
    // For each name, the ticks (counted from 1) at which that probe fired during the next `ticks` ticks
    // of `seconds` each.
    std::map<std::string, std::vector<uint32_t>> FiringTicks(const std::vector<std::string>& names,
                                                             uint32_t ticks, double seconds = kTickSeconds);
    // How often the probe of that name has fired.
    int32_t Fired(const std::string& name) const;
    // Each probe fired as often as it says.
    void ExpectFired(const Probes& probes) const;

    // A new unit of the template for the player, as the game creates one.
    kaServerUnit& Place(const char* templateName, svrPlayer& owner, UnitCell cell);
    // A building of the template for the player, on the first map object of that mesh.
    kaServerUnit& Building(const char* templateName, svrPlayer& owner, const char* mesh);
    static int32_t Id(const kaServerUnit& unit) { return static_cast<int32_t>(unit.GetId()); }
    // Dispatches an event with these units as its local and target units (-1 for none), for the
    // conditions that belong to no event of their own; the gated probes are tested in it.
    void AnyEvent(int32_t local = -1, int32_t target = -1);
    // The number of log records at error level that hold the text.
    size_t Reports(const std::string& text) const { return log.Matching(Log::Error, {text}).size(); }
    // Game ticks, 100 ms of the engine clock each unless given.
    void Tick(uint32_t ticks = 1, double seconds = kTickSeconds);

    ListeningPlayer* good = nullptr;
    ListeningPlayer* evil = nullptr;

private:
    ListeningPlayer& Join(uint8_t id, uint8_t side);
};

// Runs the tests of a suite on both forms of the script.
#define SC_CONDITION_FORMS(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Forms, Suite, testing::Values(ScriptForm::Xml, ScriptForm::Text),               \
                             [](const testing::TestParamInfo<ScriptForm>& info) {                            \
                                 return info.param == ScriptForm::Xml ? "Xml" : "Text";                      \
                             })

} // namespace Tests
