// The requests that only a game with the program's g_cheats_enabled honours: resources at will, and
// changing a unit on the spot.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

// The resources of PackCheatResources, and how much one request changes each.
enum class CheatResource : uint32_t { Money = 0, Food = 1, Spirit = 2, Housing = 3 };
constexpr float kMoneyStep = 1000;
constexpr float kFoodStep = 100;
constexpr float kSpiritStep = 5;
constexpr int32_t kHousingStep = 10;

} // namespace

bool svrNetworkPlayer::OnPackCheatResources(kaNetPacket& packet) {
    const auto kind = static_cast<CheatResource>(packet.ReadU32());
    const float sign = packet.ReadU8() != 0 ? 1.0f : -1.0f;
    if (!server.AreCheatsEnabled())
        return true;
    ++GetStatistics().apmAvg;
    switch (kind) {
    case CheatResource::Money:
        SetMoney(std::max(GetMoney() + sign * kMoneyStep, 0.0f));
        break;
    case CheatResource::Food:
        SetFood(std::max(GetFood() + sign * kFoodStep, 0.0f));
        break;
    case CheatResource::Spirit:
        for (const auto& [id, unit] : units) {
            if (unit->GetTemplate()->spirit <= 0)
                continue;
            unit->ChangeSpirit(unit->GetSpirit() + sign * kSpiritStep, 0);
            kaNetPacket answer;
            server.SendToAll(BuildPackUnitAttribute(answer, id, UnitAttribute::Spirit, unit->GetSpirit()));
        }
        break;
    case CheatResource::Housing:
        SetMaxCap(sign > 0 ? GetMaxCap() + kHousingStep : std::max(GetMaxCap() - kHousingStep, 0));
        break;
    }
    return true;
}
