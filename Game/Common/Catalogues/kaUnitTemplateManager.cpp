#include "Game/Common/Catalogues/kaUnitTemplateManager.h"

#include "Game/Common/Catalogues/kaDataFile.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

kaUnitTemplateManager::kaUnitTemplateManager(wkICore* core) : core(core) {}

bool kaUnitTemplateManager::Load(const std::string& fileName) {
    const auto text = kaDataFile::Read(core, fileName);
    if (!text) {
        SC_LOG(app, Error) << "Cannot open the unit templates '" << fileName << "'";
        return false;
    }
    return LoadFromText(*text, fileName);
}

bool kaUnitTemplateManager::LoadFromText(std::string_view text, std::string_view fileName) {
    const auto document = kaDataFile::Parse(text, fileName);
    if (!document)
        return false;
    for (Xml::Element element : document->Root().Children("unit")) {
        auto unitTemplate = std::make_unique<kaUnitTemplate>();
        if (unitTemplate->Parse(element))
            templates.try_emplace(unitTemplate->id, std::move(unitTemplate));
    }
    return true;
}

const kaUnitTemplate* kaUnitTemplateManager::FindById(uint32_t id) const {
    const auto found = templates.find(id);
    return found == templates.end() ? nullptr : found->second.get();
}

const kaUnitTemplate* kaUnitTemplateManager::FindByName(const std::string& name, bool evil) const {
    const auto first = evil ? templates.lower_bound(kaUnitTemplate::kFirstEvilId) : templates.begin();
    for (auto it = first; it != templates.end(); ++it) {
        if (it->second->name == name)
            return it->second.get();
    }
    return nullptr;
}

void kaUnitTemplateManager::ResolveIcons(const std::function<bool(int32_t)>& hasIcon) {
    for (auto& [id, unitTemplate] : templates)
        unitTemplate->ResolveIcons(hasIcon);
}
