// The catalogue of item templates, read once from the item file and searched by id, by type word or by
// the angel an item summons. Both deliverables load the same file with this code: the server with its
// influence catalogue, so that each template keeps the influences it applies, the program without.
//
//     kaItemTemplateManager items(core);
//     if (!items.Load(kaItemTemplateManager::kFileName, &influences))
//         return false;
//     if (const kaItemTemplate* potion = items.FindByName("HealingPotion"))
//         unit.AddItem(...potion->CreateItem()...);
#pragma once

#include "Game/Common/Catalogues/kaItemTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class kaItemInfluenceSource;
class wkICore;

class kaItemTemplateManager {
public:
    static constexpr const char* kFileName = "game/items.xml";

    explicit kaItemTemplateManager(wkICore* core);
    virtual ~kaItemTemplateManager();
    kaItemTemplateManager(const kaItemTemplateManager&) = delete;
    kaItemTemplateManager& operator=(const kaItemTemplateManager&) = delete;

    // Opens the file through the engine's file system; false, with a log record, when it cannot be opened
    // or does not parse. `influences` is null in the program.
    bool Load(const std::string& fileName, const kaItemInfluenceSource* influences);
    // The same from text already in memory; the name is for the log.
    bool LoadFromText(std::string_view text, std::string_view fileName,
                      const kaItemInfluenceSource* influences);

    const kaItemTemplate* FindById(uint32_t id) const;
    // The first template in id order whose type word is exactly the text.
    const kaItemTemplate* FindByName(const std::string& typeWord) const;
    // The first template in id order of that angel kind (0 to 5 summon one, kaItemTemplate::kNoAngel none).
    const kaItemTemplate* FindByAngelType(uint32_t angelType) const;

    uint32_t GetCount() const { return static_cast<uint32_t>(templates.size()); }
    uint32_t GetLastLoadedId() const { return lastLoadedId; }

private:
    wkICore* core;
    uint32_t lastLoadedId = 0;
    std::map<uint32_t, std::unique_ptr<kaItemTemplate>> templates;
};
