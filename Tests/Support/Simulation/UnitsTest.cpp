/*
 * Sets up a running two-player game and drives it with orders that skip the network but not the
 * wire format. The constructors share StartGame; two of them first swap in a core that reads an
 * edited copy of the data. Orders are built as packets, passed through AsReceived and given
 * straight to the svrUnitOrders handlers, and their effects show as Tick advances the clock and
 * the server together.
 */
#include "Tests/Support/Simulation/UnitsTest.h"

#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Stockpile/Folders.h"

#include <fstream>
#include <iterator>

namespace Tests {

// A packet just written is not set up for reading, so its frame is parsed into a new one.
kaNetPacket AsReceived(const kaNetPacket& sent) {
    kaNetPacket packet;
    kaNetPacket::Parse(sent.GetFrame(), sent.GetTotalLength(), packet);
    return packet;
}

// Set at once because no join handshake takes place here.
ListeningPlayer::ListeningPlayer(svrServer& server, uint8_t id, uint8_t side) : svrPlayer(server, id, side) {
    SetState(kInGame);
}

std::vector<kaNetPacket> ListeningPlayer::Of(PacketType type) const {
    std::vector<kaNetPacket> found;
    for (const kaNetPacket& packet : received)
        if (packet.GetType() == type)
            found.push_back(packet);
    return found;
}

std::vector<PacketType> ListeningPlayer::Types() const {
    std::vector<PacketType> types;
    for (const kaNetPacket& packet : received)
        types.push_back(packet.GetType());
    return types;
}

std::vector<uint32_t> ListeningPlayer::Messages() const {
    std::vector<uint32_t> ids;
    for (kaNetPacket packet : Of(PackMessage)) {
        // The recorded packet is the one the server wrote, so it is parsed again before the id is
        // read.
        packet = AsReceived(packet);
        ids.push_back(packet.ReadU32());
    }
    return ids;
}

// Ownership passes to the server; the returned pointer is valid while the server keeps the player.
ListeningPlayer* PutListeningPlayer(svrServer& server, uint8_t id, uint8_t side) {
    auto player = std::make_unique<ListeningPlayer>(server, id, side);
    ListeningPlayer* kept = player.get();
    EXPECT_TRUE(server.PutPlayer(std::move(player)));
    return kept;
}

std::string ShippedUnitsWith(const std::string& units) {
    std::ifstream file(Folders::DataFolder() / "game" / "units.xml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The new elements must stay inside the root, so they go before the last closing tag. Without
    // that tag, insert throws std::out_of_range.
    text.insert(text.rfind("</root>"), units);
    return text;
}

UnitsTest::UnitsTest() {
    StartGame();
}

UnitsTest::UnitsTest(const std::string& soldierStats) : data(std::make_unique<DataCopy>()) {
    std::ifstream file(Folders::DataFolder() / "game" / "units.xml", std::ios::binary);
    std::string units((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string soldier = "<stats><hp value=\"100\"/>";
    // Inserts right after the first match, giving for example <stats><hp value="100"/><spiritfade
    // value="0.5"/>. The match depends on the exact text of the shipped file.
    units.insert(units.find(soldier) + soldier.size(), soldierStats);
    data->Write("game/units.xml", units);
    // Replaces the core that the base constructor made, which is possible because no server uses
    // it yet. The new core has its own timer, so it must be held again.
    core = data->MakeCore();
    core->GetTimer()->Hold();
    StartGame();
}

UnitsTest::UnitsTest(const MoreTemplates& more) : data(std::make_unique<DataCopy>()) {
    data->Write("game/units.xml", ShippedUnitsWith(more.units));
    core = data->MakeCore();
    core->GetTimer()->Hold();
    StartGame();
}

// The data copy is a member of this class and is destroyed before the base destructor runs, so the
// server has to be released here.
UnitsTest::~UnitsTest() {
    if (server)
        server->Release();
    // Keeps the base destructor from releasing the server a second time.
    server = nullptr;
}

// Seeding comes first so that draws made while the server is created or the game starts repeat
// too. Both players are in their slots before the game starts.
void UnitsTest::StartGame() {
    svrRandom::Seed(1);
    SeedHistoryPicks(1);
    MakeServer();
    good = PutListeningPlayer(*server, 1, SideGood);
    evil = PutListeningPlayer(*server, 2, SideEvil);
    server->StartGame();
}

kaServerUnit& UnitsTest::Place(const char* templateName, svrPlayer& owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate =
        server->GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    const int32_t id = owner.CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3);
    return *server->GetUnit(id);
}

void UnitsTest::Tick(uint32_t ticks) {
    for (uint32_t i = 0; i < ticks; ++i) {
        // The clock moves first, so the tick sees a full period gone by: Tick(10) is one second of
        // game time.
        Advance(kTickSeconds);
        server->Tick();
    }
}

bool UnitsTest::TickUntil(const std::function<bool()>& condition, uint32_t limit) {
    // The condition is tested before each tick, so one that already holds costs none. The final
    // test counts a change made by the last tick; the default limit of 600 is 60 seconds.
    for (uint32_t i = 0; i < limit && !condition(); ++i)
        Tick();
    return condition();
}

void UnitsTest::Move(svrPlayer& sender, const kaServerUnit& unit, UnitCell cell, bool replace) {
    kaNetPacket packet;
    packet.Begin(PackUnitMoveRequest);
    packet.WriteU32(unit.GetId());
    packet.WriteU8(replace ? 1 : 0);
    packet.WriteU8(0);
    packet.WritePoint({cell.x, cell.y});
    packet.WriteU8(0);
    packet.WriteU16(1);
    kaNetPacket in = AsReceived(packet);
    // The test fails when the handler turns the order down, so these helpers suit only orders
    // expected to be accepted.
    EXPECT_TRUE(svrUnitOrders::Move(*server, sender, in));
}

void UnitsTest::Patrol(svrPlayer& sender, const kaServerUnit& unit, UnitCell cell) {
    kaNetPacket packet;
    packet.Begin(PackUnitPatrolRequest);
    packet.WriteU32(unit.GetId());
    packet.WritePoint({cell.x, cell.y});
    packet.WriteU16(1);
    kaNetPacket in = AsReceived(packet);
    EXPECT_TRUE(svrUnitOrders::Patrol(*server, sender, in));
}

void UnitsTest::Stop(svrPlayer& sender, const kaServerUnit& unit) {
    kaNetPacket packet;
    packet.Begin(PackUnitStopRequest);
    packet.WriteU32(unit.GetId());
    kaNetPacket in = AsReceived(packet);
    EXPECT_TRUE(svrUnitOrders::Stop(*server, sender, in));
}

void UnitsTest::Follow(svrPlayer& sender, const kaServerUnit& unit, const kaServerUnit& target) {
    kaNetPacket packet;
    packet.Begin(PackUnitFollowRequest);
    packet.WriteU32(unit.GetId());
    packet.WriteU32(target.GetId());
    packet.WriteU8(1);
    kaNetPacket in = AsReceived(packet);
    EXPECT_TRUE(svrUnitOrders::Follow(*server, sender, in));
}

std::vector<uint8_t> Bytes(const kaNetPacket& packet) {
    return {packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength()};
}

} // namespace Tests
