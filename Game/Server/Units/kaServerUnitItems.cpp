// What the unit carries: up to six items, announced to every player. A passive item's influences lie on
// the unit while it carries it; using an item applies its influences for their time or summons an angel.
//
// The scripts hear of every item received or used, and a script may take the item away then; the steps
// after that event look at the slot again and skip what no longer applies.
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Players/svrPlayerSpirit.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// The list index of PackUnitItemAdd for an item that no building sold.
constexpr int32_t kNoListIndex = -1;

void SendToSlots(const svrServer& server, const kaNetPacket& packet) {
    for (uint32_t slot = 0; slot < svrServer::kPlayerSlots; ++slot)
        if (svrPlayer* player = server.GetSlot(slot))
            player->Send(packet);
}

} // namespace

int32_t kaServerUnit::AddItem(std::unique_ptr<kaBaseItem>& item, kaBaseUnit* seller, int32_t listIndex) {
    if (!item || GetItemCount() >= maxItems)
        return -1;
    uint32_t slot = 0;
    while (slot < kItemSlots && items[slot])
        ++slot;
    if (slot == kItemSlots)
        return -1;
    const kaItemTemplate& itemTemplate = item->GetTemplate();
    const uint32_t placed = slotChanges[slot];
    items[slot] = std::move(item);
    if (seller && listIndex >= 0)
        seller->SetProduceCooldown(static_cast<uint32_t>(listIndex), itemTemplate.buyDelay);
    if (itemTemplate.passive) {
        ApplyItemInfluences(itemTemplate, true);
        g_scriptManager.OnItemUsed(static_cast<int32_t>(id), itemTemplate.typeWord);
    }
    if (slotChanges[slot] == placed) {
        kaNetPacket packet;
        SendToSlots(server, BuildPackUnitItemAdd(packet, static_cast<int32_t>(id), itemTemplate.id, slot,
                                                 static_cast<uint32_t>(listIndex)));
    }
    // Also when a script took the item away at once: the unit had taken it, so the caller must not keep it.
    return static_cast<int32_t>(slot);
}

bool kaServerUnit::ActivateItem(uint32_t slot, UnitCell cell) {
    const kaBaseItem* item = GetItem(slot);
    if (!item || !item->IsEffectOver() || item->GetTemplate().passive)
        return false;
    const kaItemTemplate& itemTemplate = item->GetTemplate();
    if (itemTemplate.IsAngel()) {
        // What the summoning gives is the player's to decide; the item is used up either way.
        if (svrPlayer* player = FindOwner())
            player->SpawnSpecialUnit(svrPlayerSpirit::kSpecialWord, cell);
    } else if (ApplyItemInfluences(itemTemplate, false) == 0) {
        return false;
    }
    const uint32_t placed = slotChanges[slot];
    g_scriptManager.OnItemUsed(static_cast<int32_t>(id), itemTemplate.typeWord);
    if (slotChanges[slot] != placed)
        return true;
    if (!UseItem(slot, 0.0f))
        return false;
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitItemTimer(packet, static_cast<int32_t>(id), slot, 0.0));
    return true;
}

void kaServerUnit::RemoveItem(uint32_t slot) {
    if (!GetItem(slot))
        return;
    kaBaseUnit::RemoveItem(slot);
    ++slotChanges[slot];
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitItemRemove(packet, static_cast<int32_t>(id), slot));
}

void kaServerUnit::SendItems(bool reapply) {
    kaNetPacket packet;
    for (uint32_t slot = 0; slot < kItemSlots; ++slot) {
        const kaBaseItem* item = GetItem(slot);
        if (!item)
            continue;
        const kaItemTemplate& itemTemplate = item->GetTemplate();
        SendToSlots(server, BuildPackUnitItemAdd(packet, static_cast<int32_t>(id), itemTemplate.id, slot,
                                                 static_cast<uint32_t>(kNoListIndex)));
        if (itemTemplate.passive) {
            if (reapply)
                ApplyItemInfluences(itemTemplate, true);
            continue;
        }
        const uint32_t usesLeft = item->GetUsesLeft();
        const uint32_t usesMade = usesLeft < itemTemplate.useTimes ? itemTemplate.useTimes - usesLeft : 0;
        for (uint32_t use = 0; use < usesMade; ++use)
            server.SendToAll(
                BuildPackUnitItemTimer(packet, static_cast<int32_t>(id), slot, item->GetEffectTimeLeft()));
    }
}

uint32_t kaServerUnit::ApplyItemInfluences(const kaItemTemplate& itemTemplate, bool permanent) {
    const kaInfluenceTemplateManager* catalogue = server.GetInfluenceTemplates();
    if (!catalogue)
        return 0;
    uint32_t applied = 0;
    for (const std::string& name : itemTemplate.GetInfluenceNames())
        if (AddInfluence(catalogue->CloneInfluence(name), permanent))
            ++applied;
    return applied;
}
