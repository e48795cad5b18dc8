/*
 * Builds the world that simulation tests run in: a core on a held clock, a server that moves only
 * when the test ticks it, and players and units that log calls instead of acting on them.
 * MakeServer must come before AddPlayer and AddUnit, which both work on the stored server.
 */
#include "Tests/Support/Simulation/SimulationTest.h"

#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Folders.h"

namespace Tests {

std::vector<PacketType> RecordingPlayer::Types() const {
    std::vector<PacketType> types;
    for (const kaNetPacket& packet : received)
        types.push_back(packet.GetType());
    return types;
}

uint32_t RecordingPlayer::Count(PacketType type) const {
    uint32_t count = 0;
    for (const kaNetPacket& packet : received)
        count += packet.GetType() == type ? 1 : 0;
    return count;
}

// Owner, map and cell are set here, so they are in place before AddUnit registers the unit.
RecordingUnit::RecordingUnit(svrServer& server, const kaUnitTemplate* unitTemplate, uint8_t owner,
                             UnitCell cell)
    : kaServerUnit(server, server.GetCore(), unitTemplate, kNoId, nullptr, nullptr) {
    SetOwner(owner);
    SetMap(server.GetMap());
    SetCell(cell.x, cell.y);
}

// Only these three folders are copied; the user folder stays the shared one in MakeCore.
DataCopy::DataCopy() {
    for (const char* part : {"game", "maps", "Scripts"})
        std::filesystem::copy(Folders::DataFolder() / part, folder.Path() / part,
                              std::filesystem::copy_options::recursive);
}

void DataCopy::Remove(const std::string& name) {
    std::filesystem::remove(folder.Path() / name);
}

std::unique_ptr<wkCore> DataCopy::MakeCore() const {
    return std::make_unique<wkCore>(wkCore::Folders{folder.Path(), Folders::UserFolder()});
}

SimulationTest::SimulationTest()
    : core(std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()})) {
    // From here time moves only through Advance.
    core->GetTimer()->Hold();
}

// The body runs before the members are destroyed, so the server goes while its core still exists.
SimulationTest::~SimulationTest() {
    if (server)
        server->Release();
}

svrServer* SimulationTest::MakeServer(const char* map, bool localGame) {
    server = svrServer::CreateTickedByCaller(core.get(), nullptr, map, localGame);
    return server;
}

RecordingPlayer& SimulationTest::AddPlayer(uint8_t id, uint8_t side, uint32_t type) {
    auto player = std::make_unique<RecordingPlayer>(*server, id, side, type);
    // The reference is taken first because the move below empties the pointer.
    RecordingPlayer& added = *player;
    EXPECT_TRUE(server->PutPlayer(std::move(player)));
    return added;
}

RecordingUnit& SimulationTest::AddUnit(const char* templateName, uint8_t owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate = server->GetUnitTemplates()->FindByName(templateName, false);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    auto* unit = new RecordingUnit(*server, unitTemplate, owner, cell);
    server->AddUnit(unit);
    // An owner id without a player is allowed; the unit is then known to the server alone.
    if (svrPlayer* player = server->FindPlayer(owner))
        player->AddUnit(unit);
    return *unit;
}

} // namespace Tests
