// Items that the server puts into the unit's slots.
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"

// An unknown template, a slot of kItemSlots or more, or an occupied slot leaves the unit as it was
// and starts no cooldown, so a filled slot is never overwritten here.
void kaRenderableUnit::AddItem(uint32_t slot, uint32_t itemTemplateId, int32_t productionIndex) {
    const kaItemTemplateManager* templates = g_main ? g_main->GetItemTemplates() : nullptr;
    const kaItemTemplate* itemTemplate = templates ? templates->FindById(itemTemplateId) : nullptr;
    if (!itemTemplate || slot >= kItemSlots || items[slot])
        return;
    items[slot] = itemTemplate->CreateItem();
    // With -1 the item is placed and nothing more happens. Another index starts the template's
    // buyDelay on the unit that containerId names, not on this one.
    if (productionIndex == -1)
        return;
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (kaRenderableUnit* container = session ? session->FindUnit(containerId) : nullptr)
        container->SetProduceCooldown(static_cast<uint32_t>(productionIndex), itemTemplate->buyDelay);
}
