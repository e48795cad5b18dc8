/*
 * Sets up a running game with two players for the request tests and gives them shortcuts to place
 * units, hand over buildings and send requests. SetUp takes both clients from the lobby into the
 * level and keeps their players and one unit of each. The helpers lean on that state, so they can
 * be used only after it has run. Some change the server directly, while Request goes over the wire
 * and runs the tick that handles it.
 */
#include "RequestFixture.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <string>

namespace Tests {

void RequestFixture::SetUp() {
    ServerTest::SetUp();
    sender = &JoinAsHost("Sender");
    other = &Join("Other");
    PlayFromLobby(*sender);
    senderPlayer = Server().FindPlayer(static_cast<uint8_t>(sender->GetId()));
    otherPlayer = Server().FindPlayer(static_cast<uint8_t>(other->GetId()));
    ASSERT_TRUE(senderPlayer && otherPlayer);
    // A failed ASSERT in SetUp makes GoogleTest skip the test's body, so no test runs without a
    // unit on each side.
    ASSERT_FALSE(senderPlayer->GetUnits().empty() || otherPlayer->GetUnits().empty());
    ownUnit = static_cast<uint32_t>(senderPlayer->GetUnits().begin()->first);
    foreignUnit = static_cast<uint32_t>(otherPlayer->GetUnits().begin()->first);
}

// The template is looked up for the owner's side, so the name has to exist there.
kaServerUnit& RequestFixture::Place(const char* templateName, svrPlayer& owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate =
        Server().GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    return *Unit(static_cast<uint32_t>(
        owner.CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3)));
}

kaServerUnit& RequestFixture::TakeBuilding(svrPlayer& owner, const char* templateName, const char* mesh,
                                           uint32_t n) {
    const kaUnitTemplate* unitTemplate =
        Server().GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    for (wkIEntity* entity : Server().GetMap()->GetEntities()) {
        // The count n goes down only on a matching mesh, since the first test settles the others.
        // With n = 1 the first match is passed over and the second is taken.
        if (entity->GetMeshName() != mesh || n-- > 0)
            continue;
        // A building that the population already holds changes hands under its id.
        int32_t id = -1;
        if (const kaServerUnit* held = Unit(entity->GetId())) {
            // The id is copied before the unit is removed, and the removal comes before the
            // creation so that the id is free again.
            id = static_cast<int32_t>(held->GetId());
            Server().RemoveUnit(id, true);
        }
        id = owner.CreateUnitFromMapObject(unitTemplate->id, entity, id, unitTemplate->hitPoints, 0);
        return *Unit(static_cast<uint32_t>(id));
    }
    ADD_FAILURE() << "no " << mesh << " on the map";
    // A reference has to be returned even on failure, so the sender's own unit stands in.
    return *Unit(ownUnit);
}

kaServerUnit* RequestFixture::Unit(uint32_t id) const {
    return Server().GetUnit(static_cast<int32_t>(id));
}

// The container's list, the unit's container id and its absence from the map belong together, so
// all three are set.
void RequestFixture::PutInside(kaServerUnit& unit, kaServerUnit& container) {
    container.AddInsideUnit(unit.GetId());
    unit.SetContainerId(container.GetId());
    unit.SetOnMap(false);
}

void RequestFixture::Request(TestClient& client, const kaNetPacket& packet) {
    client.Send(packet);
    Tick();
}

std::vector<uint32_t> RequestFixture::Messages(const TestClient& client) {
    std::vector<uint32_t> ids;
    for (const auto& received : client.Of(PackMessage))
        ids.push_back(received.Packet().ReadU32());
    return ids;
}

} // namespace Tests
