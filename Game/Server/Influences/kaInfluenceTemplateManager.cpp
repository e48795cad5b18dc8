/*
 * Keeps one prototype for each influence name and hands out clones. Load reads a file and passes
 * its text to LoadFromText, which builds the prototypes through CreateInfluence; CloneInfluence
 * and CloneForItem look one up and copy it. The map owns the prototypes, while a clone belongs to
 * the caller.
 */
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"

#include "Game/Common/Catalogues/kaDataFile.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceFactory.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Stockpile/Xml.h"

kaInfluenceTemplateManager::kaInfluenceTemplateManager(svrServer* server) : server(server) {}

kaInfluenceTemplateManager::~kaInfluenceTemplateManager() {
    Clear();
}

bool kaInfluenceTemplateManager::Load(const std::string& path) {
    const auto text = kaDataFile::Read(server ? server->GetCore() : nullptr, path);
    return text && LoadFromText(*text, path);
}

bool kaInfluenceTemplateManager::LoadFromText(std::string_view text, std::string_view fileName) {
    const auto document = kaDataFile::Parse(text, fileName);
    if (!document)
        return false;
    for (const Xml::Element element : document->Root().Children("influence")) {
        if (!element.Has("name") || !element.Has("type"))
            continue;
        const std::string name = element.Attr<std::string>("name");
        // Nothing is cleared before loading, so this also holds across calls: a second file adds
        // new names and leaves the prototypes already loaded as they are.
        if (prototypes.contains(name))
            continue;
        if (auto prototype = CreateInfluence(element.Attr<std::string>("type"), element))
            prototypes.emplace(name, std::move(prototype));
    }
    return true;
}

std::unique_ptr<kaInfluenceItem> kaInfluenceTemplateManager::CloneInfluence(const std::string& name) const {
    const kaInfluenceItem* prototype = FindTemplate(name);
    return prototype ? prototype->Clone() : nullptr;
}

std::unique_ptr<kaInfluenceItem>
kaInfluenceTemplateManager::CreateInfluence(const std::string& type, const Xml::Element& element) const {
    return CreateInfluenceByType(server, type, element);
}

const kaInfluenceItem* kaInfluenceTemplateManager::FindTemplate(const std::string& name) const {
    // The returned pointer is borrowed. Later loads neither move nor replace the prototype, but
    // Clear and the destructor end its life.
    const auto found = prototypes.find(name);
    return found == prototypes.end() ? nullptr : found->second.get();
}

void kaInfluenceTemplateManager::Clear() {
    prototypes.clear();
}

std::unique_ptr<kaItemInfluence> kaInfluenceTemplateManager::CloneForItem(const std::string& name) const {
    return CloneInfluence(name);
}
