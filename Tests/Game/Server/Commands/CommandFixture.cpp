/*
 * Sets up what the command tests share by going through the server's own catalogues, map and
 * players. Buildings come from an entity that the map already holds, and influences are cloned
 * from their templates by name. Received packets are read through copies, so a test can look at
 * them repeatedly.
 */
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"

namespace Tests {

kaServerUnit& CommandTest::Hall(const char* templateName, svrPlayer& owner) {
    const kaUnitTemplate* kind =
        server->GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    // The first counting house found is taken. An unknown template name also falls through to the
    // failure below, which still has to return a unit and so places one on the street.
    for (wkIEntity* entity : server->GetMap()->GetEntities())
        if (kind && entity->GetMeshName() == "counting_house")
            return *Unit(owner.CreateUnitFromMapObject(kind->id, entity, -1, kind->hitPoints, 0));
    ADD_FAILURE() << "no counting house for " << templateName;
    return Place(templateName, owner, kBesideHall);
}

ListeningPlayer& CommandTest::AddNeutralPlayer() {
    auto player = std::make_unique<ListeningPlayer>(*server, 0, SideNeutral);
    // The reference is taken before the move; the server owns the player from then on.
    ListeningPlayer& kept = *player;
    EXPECT_TRUE(server->PutPlayer(std::move(player)));
    return kept;
}

void CommandTest::Inflict(kaServerUnit& unit, const char* influence) {
    std::unique_ptr<kaInfluenceItem> made = server->GetInfluenceTemplates()->CloneInfluence(influence);
    // A failed assertion leaves only this helper, so the calling test goes on.
    ASSERT_NE(made, nullptr) << influence;
    EXPECT_TRUE(unit.AddInfluence(std::move(made), false)) << influence;
}

void CommandTest::PutInside(kaServerUnit& unit, kaServerUnit& container) {
    svrUnitEnterCommand::PutInside(unit, container);
}

std::vector<uint32_t> CommandTest::FirstFields(const ListeningPlayer& player, PacketType type) const {
    std::vector<uint32_t> fields;
    for (const kaNetPacket& sent : player.Of(type)) {
        kaNetPacket packet = AsReceived(sent);
        fields.push_back(packet.ReadU32());
    }
    return fields;
}

} // namespace Tests
