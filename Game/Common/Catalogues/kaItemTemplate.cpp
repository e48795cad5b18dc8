/*
 * Fills an item template from its XML element and makes items from it. Parse reads plain
 * attributes with defaults, resolves the icon and collects the influences, which GetInfluence
 * later hands out by index. It appends to the influence lists without clearing them, so it is
 * meant to run once per template.
 */
#include "Game/Common/Catalogues/kaItemTemplate.h"

#include "Engine/Api/wkIIconManager.h"
#include "Game/Common/Units/kaBaseItem.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kElementName = "item";

// An integer is the icon id itself; a name is the icon manager's, when it knows it.
int32_t ReadIcon(const Xml::Element& icon, const wkIIconManager* icons, int32_t fallback) {
    if (!icon || !icon.Has("small"))
        return fallback;
    // A number is taken as it is, even 0, whereas 0 from the icon manager means an unknown name.
    if (const auto number = icon.Get<int>("small"))
        return *number;
    const int32_t resolved = icons ? icons->IconFromXml(icon.Attr<std::string>("small")) : 0;
    return resolved != 0 ? resolved : fallback;
}

} // namespace

bool kaItemTemplate::Parse(const Xml::Element& element, const kaItemInfluenceSource* source,
                           const wkIIconManager* icons) {
    if (element.Name() != kElementName)
        return false;
    typeWord = element.Attr<std::string>("type");
    id = element.Attr<unsigned>("id", 0);
    iconId = ReadIcon(element.Child("icon"), icons, kDefaultIcon);
    // Falls back to the type word, which must therefore be read first.
    displayName = element.Attr<std::string>("name", typeWord);
    description = element.Attr<std::string>("description");
    passive = element.Attr<int>("passive") != 0;
    cost = element.Attr<float>("cost");
    useDelay = element.Attr<float>("usedelay");
    buyDelay = element.Attr<float>("buydelay");
    useTimes = element.Attr<unsigned>("usetimes", 1);
    const uint32_t angel = element.Attr<unsigned>("angel_type", kNoAngel);
    // Kinds from 6 upwards all become kNoAngel, so 7 is stored as 6.
    angelType = angel < kNoAngel ? angel : kNoAngel;
    for (const Xml::Element influence : element.Children("influence")) {
        if (!influence.Has("name"))
            continue;
        influenceNames.push_back(influence.Attr<std::string>("name"));
        // A null clone is stored too, which keeps the indices in step with the names.
        if (source)
            influences.push_back(source->CloneForItem(influenceNames.back()));
    }
    return true;
}

std::unique_ptr<kaBaseItem> kaItemTemplate::CreateItem() const {
    return std::make_unique<kaBaseItem>(*this);
}

const kaItemInfluence* kaItemTemplate::GetInfluence(uint32_t i) const {
    return i < influences.size() ? influences[i].get() : nullptr;
}
