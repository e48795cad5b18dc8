// Every request of a game, sent by a player who tries it on the other player's unit, on an id that
// names nothing, with an index past every list, and cut one byte short. A cut request ends its
// sender's connection; none of the others does, and none changes the other player's units or money.
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Server/ServerTest.h"

#include <functional>
#include <map>
#include <tuple>

namespace {

using Tests::TestClient;

enum class Try { ForeignUnit, UnknownId, IndexOutOfRange, ShortPayload };

constexpr uint32_t kUnknownId = 987654;
constexpr uint32_t kOutOfRange = 1000;

// What one request names, chosen by the kind of try.
struct Subject {
    uint32_t unit = 0;     // the unit the request is about
    uint32_t building = 0; // the building it is about
    uint32_t target = 0;   // a unit it names besides
    uint32_t index = 0;    // an index into a list, slot or kind
    uint8_t sender = 0;    // the player id that the request says sent it
};

struct Request {
    const char* name;
    bool aboutUnit;
    std::function<void(kaNetPacket&, const Subject&)> write;
};

void Point(kaNetPacket& packet, NetPoint cell) {
    packet.WritePoint(cell);
}

const Request kRequests[] = {
    {"Move", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitMoveRequest);
         p.WriteU32(s.unit);
         p.WriteU8(1);
         p.WriteU8(0);
         Point(p, {90, 90});
         p.WriteU8(0);
         p.WriteU16(1);
     }},
    {"Patrol", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitPatrolRequest);
         p.WriteU32(s.unit);
         Point(p, {90, 90});
         p.WriteU16(1);
     }},
    {"Stop", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitStopRequest);
         p.WriteU32(s.unit);
     }},
    {"Follow", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitFollowRequest);
         p.WriteU32(s.unit);
         p.WriteU32(s.target);
         p.WriteU8(1);
     }},
    {"Cancel", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitCancelRequest);
         p.WriteU32(s.building);
         p.WriteU32(s.index == 0 ? static_cast<uint32_t>(-2) : s.index);
         p.WriteU8(0);
     }},
    {"Train", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackTrainUnitRequest);
         p.WriteU32(s.building);
         p.WriteU32(s.index);
     }},
    {"Rally", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitRallyRequest);
         p.WriteU32(s.building);
         p.WriteU32(s.index == 0 ? s.target : kUnknownId);
         Point(p, {-1, -1});
     }},
    {"AutoAbilities", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitAutoAbilities);
         p.WriteU32(s.unit);
         p.WriteU8(1);
     }},
    {"Aggressive", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitAggressive);
         p.WriteU32(s.unit);
         p.WriteU8(1);
     }},
    {"CheatResources", false,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackCheatResources);
         p.WriteU32(s.index);
         p.WriteU8(1);
     }},
    {"GameSpeed", false,
     [](kaNetPacket& p, const Subject&) {
         p.Begin(PackGameSpeedRequest);
         p.WriteFloat(2.0f);
     }},
    {"Pause", false,
     [](kaNetPacket& p, const Subject&) {
         p.Begin(PackPauseRequest);
         p.WriteU8(1);
     }},
    {"ClientEvent", false,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackClientEvent);
         p.WriteU8(static_cast<uint8_t>(s.index));
         p.WriteU32(s.unit);
     }},
};

// What the other player has: its money and housing (its food is eaten as the game runs) and, for each
// unit, what a request could change.
struct Holdings {
    float money;
    int32_t housing;
    std::map<int32_t, std::tuple<uint32_t, float, UnitCell, uint32_t, uint32_t, bool, bool>> units;

    bool operator==(const Holdings&) const = default;
};

Holdings HoldingsOf(const svrPlayer& player) {
    Holdings held{player.GetMoney(), player.GetMaxCap(), {}};
    for (const auto& [id, unit] : player.GetUnits())
        held.units[id] = {unit->GetTemplate()->id, unit->GetHealth(),
                          unit->GetCell(),         unit->GetProduction().GetCount(),
                          unit->GetCommandCount(), unit->HasAutoAbilities(),
                          unit->IsAggressive()};
    return held;
}

class RequestTable : public Tests::ServerTest, public testing::WithParamInterface<std::tuple<int, Try>> {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        sender = &JoinAsHost("Sender");
        other = &Join("Other");
        PlayFromLobby(*sender);
        senderPlayer = Server().FindPlayer(static_cast<uint8_t>(sender->GetId()));
        otherPlayer = Server().FindPlayer(static_cast<uint8_t>(other->GetId()));
        ASSERT_TRUE(senderPlayer && otherPlayer);
        ownUnit = FirstUnit(*senderPlayer);
        foreignUnit = FirstUnit(*otherPlayer);
        ownBuilding = TakeBuilding(*senderPlayer, 0);
        foreignBuilding = TakeBuilding(*otherPlayer, 1);
        Server()
            .GetUnit(static_cast<int32_t>(foreignBuilding))
            ->QueueProduction(FirstUnitTemplate(*otherPlayer), 100, 250, -1, kaBaseUnit::kNoCell);
        Tick();
    }

    static uint32_t FirstUnit(const svrPlayer& player) {
        return static_cast<uint32_t>(player.GetUnits().begin()->first);
    }

    uint32_t FirstUnitTemplate(const svrPlayer& player) const {
        return player.GetUnits().begin()->second->GetTemplate()->id;
    }

    // The n-th building that the map placed, given to the player.
    uint32_t TakeBuilding(svrPlayer& player, uint32_t n) {
        const kaUnitTemplate* building = Server().GetUnitTemplates()->FindByName("NeutralBuilding", false);
        for (wkIEntity* entity : Server().GetMap()->GetEntities()) {
            if (!Server().IsKnownBuilding(entity->GetMeshName()) || entity->GetUnit() || n-- > 0)
                continue;
            return static_cast<uint32_t>(player.CreateUnitFromMapObject(building->id, entity, -1, 0, 0));
        }
        ADD_FAILURE() << "the map has too few buildings";
        return 0;
    }

    Subject SubjectFor(Try attempt) const {
        Subject subject{ownUnit, ownBuilding, foreignUnit, 0, static_cast<uint8_t>(sender->GetId())};
        switch (attempt) {
        case Try::ForeignUnit:
            subject.unit = foreignUnit;
            subject.building = foreignBuilding;
            subject.target = ownUnit;
            break;
        case Try::UnknownId:
            subject.unit = subject.building = subject.target = kUnknownId;
            break;
        case Try::IndexOutOfRange:
            subject.index = kOutOfRange;
            break;
        case Try::ShortPayload:
            break;
        }
        return subject;
    }

    // The frame with its last payload byte cut off, and its length saying so.
    static std::vector<uint8_t> CutShort(const kaNetPacket& packet) {
        std::vector<uint8_t> bytes(packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength() - 1);
        const auto length = static_cast<uint16_t>(bytes.size());
        bytes[0] = static_cast<uint8_t>(length & 0xFF);
        bytes[1] = static_cast<uint8_t>(length >> 8);
        return bytes;
    }

    TestClient* sender = nullptr;
    TestClient* other = nullptr;
    svrPlayer* senderPlayer = nullptr;
    svrPlayer* otherPlayer = nullptr;
    uint32_t ownUnit = 0, foreignUnit = 0, ownBuilding = 0, foreignBuilding = 0;
};

TEST_P(RequestTable, RefusedRequestsChangeNothingOfTheOtherPlayer) {
    const Request& request = kRequests[std::get<0>(GetParam())];
    const Try attempt = std::get<1>(GetParam());
    const Holdings before = HoldingsOf(*otherPlayer);

    kaNetPacket packet;
    request.write(packet, SubjectFor(attempt));
    if (attempt == Try::ShortPayload)
        sender->SendBytes(CutShort(packet));
    else
        sender->Send(packet);
    Tick(3);

    if (attempt == Try::ShortPayload) {
        EXPECT_EQ(sender->DisconnectReasons(), (std::vector<uint8_t>{5})) << request.name;
    } else {
        EXPECT_TRUE(sender->IsConnected()) << request.name;
        EXPECT_TRUE(sender->DisconnectReasons().empty()) << request.name;
    }
    EXPECT_TRUE(HoldingsOf(*otherPlayer) == before) << request.name;
    EXPECT_TRUE(other->IsConnected());
}

std::string Name(const testing::TestParamInfo<std::tuple<int, Try>>& info) {
    static const char* const kTries[] = {"ForeignUnit", "UnknownId", "IndexOutOfRange", "ShortPayload"};
    return std::string(kRequests[std::get<0>(info.param)].name) + "_" +
           kTries[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestTable,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kRequests))),
                                          testing::Values(Try::ForeignUnit, Try::UnknownId,
                                                          Try::IndexOutOfRange, Try::ShortPayload)),
                         Name);

} // namespace
