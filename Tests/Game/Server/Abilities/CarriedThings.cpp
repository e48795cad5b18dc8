/*
 * Runs the server that the carried-things tests share and records what influences and players
 * experience. Start writes the replacement data, loads the server, adds both players and then
 * starts the game; Tick moves the clock and the server together. Probes count calls in logs owned
 * by the fixture, so the destructor releases the server while those logs still exist.
 */
#include "Tests/Game/Server/Abilities/CarriedThings.h"

namespace Tests {

ProbeInfluence::ProbeInfluence(svrServer* server, const std::string& element, ProbeLog& log)
    : kaInfluenceItem(server, Xml::Document::Parse(element, "probe").Root()), log(&log) {}

// The call is counted before the answer is known, so a refused attempt shows up in the log too.
bool ProbeInfluence::Apply(kaServerUnit* target, bool isPermanent) {
    ++log->applies;
    return applies && kaInfluenceItem::Apply(target, isPermanent);
}

bool ProbeInfluence::Update() {
    ++log->updates;
    return onUpdate ? onUpdate() : true;
}

void ProbeInfluence::Withdraw() {
    ++log->withdrawals;
    kaInfluenceItem::Withdraw();
}

ProbeAbility::ProbeAbility(const std::string& ability)
    : svrUnitBaseAbility(nullptr, Xml::Document::Parse(ability, "probe").Root()) {}

void CarriedThingsTest::Start(const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files)
        data.Write(name, text);
    Load("<script/>");
    good = PutListeningPlayer(*server, 1, SideGood);
    evil = PutListeningPlayer(*server, 2, SideEvil);
    server->StartGame();
}

CarriedThingsTest::~CarriedThingsTest() {
    if (server)
        server->Release();
    server = nullptr;
}

kaServerUnit& CarriedThingsTest::Soldier(uint8_t owner, UnitCell cell) {
    kaServerUnit& unit = AddUnit("Soldier", owner, cell);
    Tick();
    return unit;
}

void CarriedThingsTest::Tick(uint32_t ticks) {
    for (uint32_t i = 0; i < ticks; ++i) {
        Advance(kTick);
        server->Tick();
    }
}

std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> CarriedThingsTest::InfluenceStates() const {
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> states;
    for (const kaNetPacket& sent : good->received) {
        if (sent.GetType() != PackInfluenceState)
            continue;
        kaNetPacket packet = AsReceived(sent);
        const uint32_t unit = packet.ReadU32();
        const uint32_t kind = packet.ReadU8();
        // Each call holds one read at most: the order in which arguments are evaluated is not
        // fixed, and two reads could swap their fields.
        states.emplace_back(unit, kind, packet.ReadU8());
    }
    return states;
}

} // namespace Tests
