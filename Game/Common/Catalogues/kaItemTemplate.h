// One kind of carried item: its type word, price, how long one use works and how often it can be used,
// the angel it summons and, on the server, the influences that using or carrying it applies. A template
// makes the items that units carry in their slots.
#pragma once

#include "Game/Common/Catalogues/kaItemInfluences.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kaBaseItem;
class kaItemTemplateManager;
class wkIIconManager;

namespace Xml {
class Element;
}

class kaItemTemplate {
public:
    // The angel kind of an item that summons none; kinds 0 to 5 are angels.
    static constexpr uint32_t kNoAngel = 6;
    static constexpr int32_t kDefaultIcon = 1;

    kaItemTemplate() = default;
    explicit kaItemTemplate(const kaItemTemplateManager* manager) : manager(manager) {}
    virtual ~kaItemTemplate() = default;
    kaItemTemplate(const kaItemTemplate&) = delete;
    kaItemTemplate& operator=(const kaItemTemplate&) = delete;

    // Reads an "item" element; false for an element of any other name. Icon names are resolved by the
    // icon manager when there is one; each "influence" child with a "name" gets a clone from `influences`
    // when there are influences, null when the source has none of that name.
    bool Parse(const Xml::Element& element, const kaItemInfluenceSource* influences,
               const wkIIconManager* icons);

    // A new item of this kind, with all its uses left (none for a passive one); the caller owns it.
    std::unique_ptr<kaBaseItem> CreateItem() const;

    uint32_t GetInfluenceCount() const { return static_cast<uint32_t>(influences.size()); }
    // Null past the end and for a name the influence catalogue lacked.
    const kaItemInfluence* GetInfluence(uint32_t i) const;
    // The names of the "influence" children, in file order, also those without a template.
    const std::vector<std::string>& GetInfluenceNames() const { return influenceNames; }
    const kaItemTemplateManager* GetManager() const { return manager; }
    bool IsAngel() const { return angelType < kNoAngel; }

    uint32_t id = 0;
    // The item's key for look-ups by name and for kaBaseUnit::HasItem.
    std::string typeWord;
    int32_t iconId = kDefaultIcon;
    std::string displayName;
    std::string description;
    // A passive item works while it is carried and is never used up.
    bool passive = false;
    float cost = 0;
    float useDelay = 0; // seconds that one use works unless the user says otherwise
    float buyDelay = 0; // seconds before the selling building can sell it again
    uint32_t useTimes = 1;
    uint32_t angelType = kNoAngel;

private:
    const kaItemTemplateManager* manager = nullptr;
    std::vector<std::string> influenceNames;
    std::vector<std::unique_ptr<kaItemInfluence>> influences;
};
