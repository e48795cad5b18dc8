// The requests that only a game with the program's g_cheats_enabled honours: resources at will, and
// changing a unit on the spot.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <algorithm>

namespace {

// The resources of PackCheatResources, and how much one request changes each.
enum class CheatResource : uint32_t { Money = 0, Food = 1, Spirit = 2, Housing = 3 };
constexpr float kMoneyStep = 1000;
constexpr float kFoodStep = 100;
constexpr float kSpiritStep = 5;
constexpr int32_t kHousingStep = 10;

// The codes of PackUnitChangeRequest.
enum class UnitChange : uint32_t { Remove = 0, SpiritUp = 1, SpiritDown = 2 };
// Applied to a single unit, whereas kSpiritStep goes to the player's units together.
constexpr float kSpiritNudge = 2;
// What a converted unit's spirit returns to, and the recruiter byte of a unit that nobody recruits.
constexpr float kCalmSpirit = 50;
constexpr uint8_t kNoRecruiter = 0xFF;

} // namespace

// Without cheats the request is read and dropped, and still returns true like other ignored
// requests.
bool svrNetworkPlayer::OnPackCheatResources(kaNetPacket& packet) {
    const auto kind = static_cast<CheatResource>(packet.ReadU32());
    const float sign = packet.ReadU8() != 0 ? 1.0f : -1.0f;
    if (!server.AreCheatsEnabled())
        return true;
    // Counted before the kind is examined, so a kind that matches no case below still adds to the
    // statistics.
    ++GetStatistics().apmAvg;
    switch (kind) {
    case CheatResource::Money:
        // Taking away stops at zero: 400 - 1000 gives -600, which becomes 0.
        SetMoney(std::max(GetMoney() + sign * kMoneyStep, 0.0f));
        break;
    case CheatResource::Food:
        SetFood(std::max(GetFood() + sign * kFoodStep, 0.0f));
        break;
    case CheatResource::Spirit:
        for (const auto& [id, unit] : units) {
            // Units whose template has no spirit are passed over, so they neither gain any nor
            // cause a message.
            if (unit->GetTemplate()->spirit <= 0)
                continue;
            unit->ChangeSpirit(unit->GetSpirit() + sign * kSpiritStep, 0);
            kaNetPacket answer;
            // The spirit is read back after the change, so clients get the value the unit really
            // holds and not the sum asked for.
            server.SendToAll(BuildPackUnitAttribute(answer, id, UnitAttribute::Spirit, unit->GetSpirit()));
        }
        break;
    case CheatResource::Housing:
        // Housing is a whole number, so it is computed apart from the float steps: 4 - 10 gives
        // -6, which becomes 0.
        SetMaxCap(sign > 0 ? GetMaxCap() + kHousingStep : std::max(GetMaxCap() - kHousingStep, 0));
        break;
    }
    return true;
}

// The unit is looked up across the whole server, so it may belong to another player; CountOrder
// then credits the order to that owner, not to the sender.
bool svrNetworkPlayer::UnitChangeRequest(kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const uint32_t code = packet.ReadU32();
    // Disabled cheats and an unknown id both end as null, which leaves one exit for the two.
    kaServerUnit* unit = server.AreCheatsEnabled() ? server.GetUnit(static_cast<int32_t>(unitId)) : nullptr;
    if (!unit)
        return true;
    CountOrder(*unit);
    SC_LOG(srv, Debug) << "UnitChangeRequest():" << code;
    // A code without a case here changes nothing, though it has already been counted and logged.
    switch (static_cast<UnitChange>(code)) {
    case UnitChange::Remove:
        RemoveByCheat(*unit);
        break;
    case UnitChange::SpiritUp:
    case UnitChange::SpiritDown: {
        const float step = code == static_cast<uint32_t>(UnitChange::SpiritUp) ? kSpiritNudge : -kSpiritNudge;
        // Clamped before use, so the message and the unit get the same value: spirit 1 nudged down
        // gives -1, which becomes 0.
        const float spirit = std::clamp(unit->GetSpirit() + step, 0.0f, kaBaseUnit::kMaxSpirit);
        kaNetPacket answer;
        server.SendToAll(
            BuildPackUnitAttribute(answer, static_cast<int32_t>(unitId), UnitAttribute::Spirit, spirit));
        unit->ChangeSpirit(spirit, 0);
        break;
    }
    }
    return true;
}

// A converted unit forgets its conversion; a scroll goes into the player's slots; anything else dies.
void svrNetworkPlayer::RemoveByCheat(kaServerUnit& unit) {
    const auto id = static_cast<int32_t>(unit.GetId());
    // Only a unit with spirit left on a non-neutral side is treated as converted; the rest go on
    // to the scroll test.
    if (unit.GetSpirit() > 0 && unit.GetSide() != SideNeutral) {
        if (!unit.IsScriptedOwner()) {
            unit.ChangeSpirit(kCalmSpirit, 0);
            unit.SetRecruiter(kNoRecruiter);
            return;
        }
        // The kill is scheduled and not carried out here, so the reference stays usable for the
        // rest of this call.
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(id, -1, false));
        return;
    }
    if (!unit.GetTemplate()->isScroll) {
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(id, -1, false));
        return;
    }
    const auto kind = static_cast<uint32_t>(unit.GetTemplate()->scrollKind);
    // The slot has to be won first: if AddItem refuses, the scroll stays on the map and the player
    // is told where.
    if (!AddItem(static_cast<int32_t>(kind))) {
        TellAt(MessageId::ItemSlotTaken, unit);
        return;
    }
    const UnitCell cell = unit.GetCell();
    // Packs the cell into one number, x in the low 16 bits and y in the high: (3, 2) gives 2 *
    // 65536 + 3 = 131075. The casts to uint16_t keep the sign bits of a negative x out of the half
    // that holds y.
    ActivateScrollZone(static_cast<int32_t>(static_cast<uint16_t>(cell.x) |
                                            static_cast<uint32_t>(static_cast<uint16_t>(cell.y)) << 16));
    kaNetPacket answer;
    // Each message is sent before the same packet object is built again for the next.
    Send(BuildPackItemSlotFilled(answer, kind));
    Send(BuildPackUnitRemove(answer, true, id, false, GetId()));
    // Removal comes last because the steps above still read the unit's template and cell; the id
    // was copied at the start.
    server.RemoveUnit(id, false);
}
