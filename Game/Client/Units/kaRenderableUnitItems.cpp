// Items that the server puts into the unit's slots.
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"

namespace {

kaRenderableUnit::ItemTemplateLookup& ItemTemplates() {
    static kaRenderableUnit::ItemTemplateLookup lookup;
    return lookup;
}

} // namespace

void kaRenderableUnit::SetItemTemplates(ItemTemplateLookup lookup) {
    ItemTemplates() = std::move(lookup);
}

void kaRenderableUnit::AddItem(uint32_t slot, uint32_t itemTemplateId, int32_t productionIndex) {
    const kaItemTemplate* itemTemplate = ItemTemplates() ? ItemTemplates()(itemTemplateId) : nullptr;
    if (!itemTemplate || slot >= kItemSlots || items[slot])
        return;
    items[slot] = itemTemplate->CreateItem();
    if (productionIndex == -1)
        return;
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (kaRenderableUnit* container = session ? session->FindUnit(containerId) : nullptr)
        container->SetProduceCooldown(static_cast<uint32_t>(productionIndex), itemTemplate->buyDelay);
}
