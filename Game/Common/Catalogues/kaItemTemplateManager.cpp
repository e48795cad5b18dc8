#include "Game/Common/Catalogues/kaItemTemplateManager.h"

#include "Engine/Api/wkICore.h"
#include "Game/Common/Catalogues/kaDataFile.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

kaItemTemplateManager::kaItemTemplateManager(wkICore* core) : core(core) {}

kaItemTemplateManager::~kaItemTemplateManager() = default;

bool kaItemTemplateManager::Load(const std::string& fileName, const kaItemInfluenceSource* influences) {
    const auto text = kaDataFile::Read(core, fileName);
    if (!text) {
        SC_LOG(app, Error) << "Cannot open the item templates '" << fileName << "'";
        return false;
    }
    return LoadFromText(*text, fileName, influences);
}

bool kaItemTemplateManager::LoadFromText(std::string_view text, std::string_view fileName,
                                         const kaItemInfluenceSource* influences) {
    const auto document = kaDataFile::Parse(text, fileName);
    if (!document)
        return false;
    const wkIIconManager* icons = core ? core->GetIconManager() : nullptr;
    for (const Xml::Element element : document->Root().Children("item")) {
        auto itemTemplate = std::make_unique<kaItemTemplate>(this);
        if (!itemTemplate->Parse(element, influences, icons))
            continue;
        const uint32_t id = itemTemplate->id;
        templates.try_emplace(id, std::move(itemTemplate));
        lastLoadedId = id;
    }
    return true;
}

const kaItemTemplate* kaItemTemplateManager::FindById(uint32_t id) const {
    const auto found = templates.find(id);
    return found == templates.end() ? nullptr : found->second.get();
}

const kaItemTemplate* kaItemTemplateManager::FindByName(const std::string& typeWord) const {
    for (const auto& [id, itemTemplate] : templates)
        if (itemTemplate->typeWord == typeWord)
            return itemTemplate.get();
    return nullptr;
}

const kaItemTemplate* kaItemTemplateManager::FindByAngelType(uint32_t angelType) const {
    for (const auto& [id, itemTemplate] : templates)
        if (itemTemplate->angelType == angelType)
            return itemTemplate.get();
    return nullptr;
}
