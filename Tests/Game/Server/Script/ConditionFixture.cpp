/*
 * Turns a list of probes into a mission script, runs it with two players and reads the firings
 * back from the triggers' remaining shots. StartWith comes first, because the other helpers need
 * its server, triggers and players; a second call replaces them all, so earlier units and player
 * pointers are then stale. For the text form it loads the XML script, has ConditionText translate
 * the conditions with the help of the running script manager, and loads the result instead. Tests
 * then act through Place, Building, AnyEvent and Tick and measure with Fired, ExpectFired or
 * FiringTicks.
 */
#include "Tests/Game/Server/Script/ConditionFixture.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrRandom.h"
#include "Stockpile/Xml.h"

#include <memory>

namespace Tests {

namespace {

// The variable that is 1 while AnyEvent dispatches.
constexpr const char* kGate = "Probing";

// Calls itself for the sub-conditions. For a keyword k that declares not, a and b, with "0" as the
// default of b, the element with not="1" and a="5" becomes !k("5","0").
std::string CallText(const Xml::Element& condition) {
    const std::string keyword = condition.Attr<std::string>("type");
    // Made just to ask for its declared parameters, and deleted when this call ends. It is never
    // initialized or given to a trigger.
    const std::unique_ptr<svrScriptCondition> made(g_scriptManager.CreateCondition(keyword));
    if (!made) {
        ADD_FAILURE() << "no condition " << keyword;
        return keyword + "()";
    }
    const std::vector<svrScriptParam>& params = made->GetParams();
    std::string text = ScriptValues::LeadingInteger(condition.Attr<std::string>("not")) != 0 ? "!" : "";
    text += keyword + "(";
    // The first declared parameter is "not", which the "!" gives.
    for (size_t i = 1; i < params.size(); ++i) {
        // Values count by position in the text form, so an absent attribute is written out as its
        // default; leaving it out would shift the ones behind it.
        const char* raw = condition.Raw(params[i].name.c_str());
        text += std::string(i > 1 ? "," : "") + "\"" + (raw ? raw : params[i].defaultValue) + "\"";
    }
    text += ")";
    std::vector<std::string> children;
    for (Xml::Element child : condition.Children("condition"))
        children.push_back(CallText(child));
    if (children.size() == 1)
        text += " && " + children[0];
    // Siblings are alternatives under a parent that must hold as well: children b and c of a give
    // a && (b || c).
    if (children.size() > 1) {
        text += " && (" + children[0];
        for (size_t i = 1; i < children.size(); ++i)
            text += " || " + children[i];
        text += ")";
    }
    return text;
}

} // namespace

// The class name goes in twice, as the file and as the function's scope. The closing line break is
// part of the text that is searched for.
std::string Report(const std::string& className, int line, const std::string& function) {
    return "[SCRIPT]['Game\\Server\\" + className + "', line " + std::to_string(line) + ", func '" +
           className + "::" + function + "']\n";
}

// The outer parentheses belong to the trigger's syntax, where the condition follows on<...>. XML
// that does not parse fails the test and yields an empty pair.
std::string ConditionText(const std::string& conditionXml) {
    const Xml::Document document = Xml::Document::Parse(conditionXml, "probe");
    EXPECT_TRUE(document && document.Root()) << conditionXml;
    return document && document.Root() ? "(" + CallText(document.Root()) + ")" : "()";
}

void ConditionTest::StartWith(const Probes& probes, bool gated) {
    std::vector<std::string> conditions;
    std::string xml = "<script><action name=\"Nothing\"/>";
    for (const Probe& probe : probes) {
        // A gated probe becomes the child of a check on the gate variable. The wrapped form is
        // kept in the list so that the text twin gets the same gate.
        conditions.push_back(gated ? std::string("<condition type=\"check_var\" name=\"") + kGate +
                                         "\" value=\"1\">" + probe.condition + "</condition>"
                                   : probe.condition);
        xml += "<trigger name=\"" + probe.name + "\" action=\"Nothing\" shots=\"" + std::to_string(kShots) +
               "\">" + conditions.back() + "</trigger>";
    }
    xml += "</script>";
    // A test may call StartWith more than once, so the server of the previous script goes first.
    if (server)
        server->Release();
    server = nullptr;
    ASSERT_NE(LoadXmlMission(xml), nullptr);
    if (GetParam() == ScriptForm::Text) {
        // The twin is written on the running server, whose conditions know their parameters.
        std::string text = "action<\"Nothing\">{}\n";
        for (size_t i = 0; i < probes.size(); ++i)
            text += "on<\"" + std::to_string(kShots) + "\",\"" + probes[i].name + "\">" +
                    ConditionText(conditions[i]) + "{}\n";
        server->Release();
        server = nullptr;
        // Drops what the first load logged. Otherwise errors reported while loading would be
        // counted for both loads in the text form.
        log.Clear();
        ASSERT_NE(LoadTextMission(text), nullptr);
    }
    // The text form's triggers own actions of their names, and the probes have none.
    ASSERT_EQ(g_scriptManager.GetTriggerCount(), probes.size());
    // The probes refer to these ids, as in player_id="1". The server owns the players; good and
    // evil merely point to them.
    good = &Join(1, SideGood);
    evil = &Join(2, SideEvil);
    Server().StartGame();
}

ListeningPlayer& ConditionTest::Join(uint8_t id, uint8_t side) {
    auto player = std::make_unique<ListeningPlayer>(Server(), id, side);
    // Taken before the move, which leaves the unique_ptr empty.
    ListeningPlayer& joined = *player;
    EXPECT_TRUE(Server().PutPlayer(std::move(player)));
    return joined;
}

// A firing spends one shot: with 997 of 1000 left the answer is 3. An unknown name fails the test
// and gives -1.
int32_t ConditionTest::Fired(const std::string& name) const {
    const svrScriptTrigger* trigger = g_scriptManager.FindTrigger(name);
    EXPECT_NE(trigger, nullptr) << name;
    return trigger ? kShots - trigger->GetShots() : -1;
}

void ConditionTest::ExpectFired(const Probes& probes) const {
    for (const Probe& probe : probes)
        EXPECT_EQ(Fired(probe.name), probe.fires) << probe.name << ": " << probe.condition;
}

kaServerUnit& ConditionTest::Place(const char* templateName, svrPlayer& owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate =
        Server().GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    const int32_t id = owner.CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3);
    kaServerUnit* unit = Server().GetUnit(id);
    EXPECT_NE(unit, nullptr) << templateName;
    return *unit;
}

kaServerUnit& ConditionTest::Building(const char* templateName, svrPlayer& owner, const char* mesh) {
    const kaUnitTemplate* kind =
        Server().GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    EXPECT_NE(kind, nullptr) << templateName;
    // An object whose id already belongs to a unit is passed over, so a second call with the same
    // mesh takes the next one.
    for (wkIEntity* entity : Server().GetMap()->GetEntities())
        if (kind && entity->GetMeshName() == mesh && !Server().GetUnit(static_cast<int32_t>(entity->GetId())))
            return *Server().GetUnit(owner.CreateUnitFromMapObject(kind->id, entity, -1, kind->hitPoints, 0));
    ADD_FAILURE() << "no free " << mesh << " for " << templateName;
    // The test has failed by now; this unit merely gives the caller a valid reference.
    return Place(templateName, owner, {0, 0});
}

void ConditionTest::AnyEvent(int32_t local, int32_t target) {
    const int gate = g_scriptManager.VariableRegister(kGate);
    g_scriptManager.VariableSet(gate, "1");
    // The gated probes need not contain an "attacked" condition, so the flag of that event is set
    // by hand.
    g_scriptManager.EnableCondition(ScriptEventUnitAttacked);
    g_scriptManager.OnUnitAttacked(target, local);
    g_scriptManager.VariableSet(gate, "0");
}

void ConditionTest::Tick(uint32_t ticks, double seconds) {
    for (uint32_t i = 0; i < ticks; ++i) {
        // The clock moves first, so that the tick sees the time that has passed.
        Advance(seconds);
        Server().Tick();
    }
}

std::map<std::string, std::vector<uint32_t>> ConditionTest::FiringTicks(const std::vector<std::string>& names,
                                                                        uint32_t ticks, double seconds) {
    std::map<std::string, std::vector<uint32_t>> firings;
    // Creates an empty list for each name, so that a probe that did not fire still appears in the
    // result.
    for (const std::string& name : names)
        firings[name];
    for (uint32_t tick = 1; tick <= ticks; ++tick) {
        std::vector<int32_t> before;
        for (const std::string& name : names)
            before.push_back(Fired(name));
        Tick(1, seconds);
        // Compares the counts around a single tick; a probe that fired twice in it is listed once.
        for (size_t i = 0; i < names.size(); ++i)
            if (Fired(names[i]) != before[i])
                firings[names[i]].push_back(tick);
    }
    return firings;
}

} // namespace Tests
