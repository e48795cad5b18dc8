// The influence catalogue of one server: one prototype per influence name, read from the influence file
// at start-up. Every influence that lies on a unit is a clone of one of them.
//
//     kaInfluenceTemplateManager influences(&server);
//     if (!influences.Load(kaInfluenceTemplateManager::kFileName))
//         return false;                            // the server does not start
//     if (auto poison = influences.CloneInfluence("Poison"))
//         unit.AddInfluence(std::move(poison), false);
#pragma once

#include "Game/Common/Catalogues/kaItemInfluences.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class kaInfluenceItem;
class svrServer;

namespace Xml {
class Element;
}

class kaInfluenceTemplateManager : public kaItemInfluenceSource {
public:
    static constexpr const char* kFileName = "game/influence.xml";

    explicit kaInfluenceTemplateManager(svrServer* server);
    ~kaInfluenceTemplateManager() override;
    kaInfluenceTemplateManager(const kaInfluenceTemplateManager&) = delete;
    kaInfluenceTemplateManager& operator=(const kaInfluenceTemplateManager&) = delete;

    // False when the file cannot be opened, does not parse or has no "root" element. Entries without
    // "name" or "type", or of an unknown type, are passed over; the first template of a name wins.
    bool Load(const std::string& path);
    // The same from text already in memory; the name is for the log.
    bool LoadFromText(std::string_view text, std::string_view fileName);

    // A fresh clone of the prototype of that name (exact), owned by the caller; null when there is none.
    std::unique_ptr<kaInfluenceItem> CloneInfluence(const std::string& name) const;
    // CreateInfluenceByType with this manager's server.
    std::unique_ptr<kaInfluenceItem> CreateInfluence(const std::string& type,
                                                     const Xml::Element& element) const;
    // The prototype itself, or null; for looking at its parameters, never for applying.
    const kaInfluenceItem* FindTemplate(const std::string& name) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(prototypes.size()); }
    // Deletes every prototype.
    void Clear();

    // kaItemInfluenceSource: an item template keeps its own clones.
    std::unique_ptr<kaItemInfluence> CloneForItem(const std::string& name) const override;

private:
    std::map<std::string, std::unique_ptr<kaInfluenceItem>> prototypes;
    svrServer* server;
};
