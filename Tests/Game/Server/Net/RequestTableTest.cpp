// Every request of a game, sent by a player who tries it on the other player's unit, on an id that
// names nothing, with an index past every list, and cut one byte short. A cut request ends its
// sender's connection; none of the others does, and none changes the other player's units or money.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "RequestFixture.h"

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

struct RequestRow {
    const char* name;
    bool aboutUnit;
    std::function<void(kaNetPacket&, const Subject&)> write;
    // The bytes that the short try cuts off: enough to lose a field that the request always reads.
    uint32_t cut = 1;
    // A template of which the sender gets a unit beside the other player's unit; the request is then
    // about that unit rather than the sender's first.
    const char* user = nullptr;
};

void Point(kaNetPacket& packet, NetPoint cell) {
    packet.WritePoint(cell);
}

const RequestRow kRequests[] = {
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
    {"Attack", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitAttackRequest);
         p.WriteU32(s.unit);
         p.WriteU32(s.target);
         p.WriteU8(1);
     }},
    {"Enter", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitEnterRequest);
         p.WriteU32(s.unit);
         p.WriteU8(s.sender);
         p.WriteU32(s.index == 0 ? s.building : s.target);
         p.WriteU8(1);
         p.WriteU8(0);
     }},
    {"Leave", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitLeaveRequest);
         p.WriteU32(s.building);
         p.WriteU8(0);
         p.WriteU32(s.index == 0 ? kaBaseUnit::kNoId : s.index);
     }},
    {"Upgrade", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitUpgradeRequest);
         p.WriteU32(s.building);
         p.WriteU32(s.index);
         p.WriteU8(s.sender);
     }},
    {"Abandon", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackAbandonRequest);
         p.WriteU32(s.building);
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
    {"Repair", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackRepairRequest);
         p.WriteU32(s.building);
     }},
    {"UseItem", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUseItemRequest);
         p.WriteU32(s.unit);
         p.WriteU32(s.index);
     }},
    {"BuyItem", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackBuyItemRequest);
         p.WriteU32(s.unit);
         p.WriteU32(s.index);
     }},
    {"UseAbility", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUseAbilityRequest);
         p.WriteU32(s.unit);
         p.WriteU8(0);
         p.WriteString(s.index == 0 ? "Heal" : "NoSuchAbility");
         p.WriteU8(1);
         p.WriteU32(s.target);
     },
     5},
    // The thunder strikes around its user and takes no target, so a request that names one is refused
    // in every try, the one with an index too: it has none, and would otherwise hit the unit beside.
    {"UseAbilityOfAnotherKind", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUseAbilityRequest);
         p.WriteU32(s.unit);
         p.WriteU8(0);
         p.WriteString("LordsThunder");
         p.WriteU8(1);
         p.WriteU32(s.target);
     },
     5, "PrayerWarrior"},
    {"UnitChange", true,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUnitChangeRequest);
         p.WriteU32(s.unit);
         p.WriteU32(s.index);
     }},
    {"UseItemAtPoint", false,
     [](kaNetPacket& p, const Subject& s) {
         p.Begin(PackUseItemAtPointRequest);
         p.WriteU32(s.index);
         Point(p, {60, 60});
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

class RequestTable : public Tests::RequestFixture, public testing::WithParamInterface<std::tuple<int, Try>> {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        ownBuilding = TakeBuilding(*senderPlayer, "NeutralBuilding", "townhouse", 0).GetId();
        kaServerUnit& theirs = TakeBuilding(*otherPlayer, "NeutralBuilding", "townhouse", 1);
        foreignBuilding = theirs.GetId();
        theirs.QueueProduction(Unit(foreignUnit)->GetTemplate()->id, 100, 250, -1, kaBaseUnit::kNoCell);
        Tick();
    }

    Subject SubjectFor(Try attempt, const RequestRow& request) {
        Subject subject{ownUnit, ownBuilding, foreignUnit, 0, static_cast<uint8_t>(sender->GetId())};
        if (request.user)
            subject.unit = PlaceBesideTheOther(request.user);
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

    uint32_t PlaceBesideTheOther(const char* templateName) {
        const UnitCell next = Unit(foreignUnit)->GetCell();
        return Place(templateName, *senderPlayer, {static_cast<int16_t>(next.x + 1), next.y}).GetId();
    }

    // The frame with its last payload bytes cut off, and its length saying so.
    static std::vector<uint8_t> CutShort(const kaNetPacket& packet, uint32_t cut) {
        std::vector<uint8_t> bytes(packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength() - cut);
        const auto length = static_cast<uint16_t>(bytes.size());
        bytes[0] = static_cast<uint8_t>(length & 0xFF);
        bytes[1] = static_cast<uint8_t>(length >> 8);
        return bytes;
    }

    uint32_t ownBuilding = 0, foreignBuilding = 0;
};

TEST_P(RequestTable, RefusedRequestsChangeNothingOfTheOtherPlayer) {
    const RequestRow& request = kRequests[std::get<0>(GetParam())];
    const Try attempt = std::get<1>(GetParam());
    const Holdings before = HoldingsOf(*otherPlayer);

    kaNetPacket packet;
    request.write(packet, SubjectFor(attempt, request));
    if (attempt == Try::ShortPayload)
        sender->SendBytes(CutShort(packet, request.cut));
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

// A request about no unit has no foreign or unknown one to try.
std::vector<std::tuple<int, Try>> Tries() {
    std::vector<std::tuple<int, Try>> tries;
    for (int i = 0; i < static_cast<int>(std::size(kRequests)); ++i)
        for (const Try attempt : {Try::ForeignUnit, Try::UnknownId, Try::IndexOutOfRange, Try::ShortPayload})
            if (kRequests[i].aboutUnit || attempt == Try::IndexOutOfRange || attempt == Try::ShortPayload)
                tries.emplace_back(i, attempt);
    return tries;
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestTable, testing::ValuesIn(Tries()), Name);

} // namespace
