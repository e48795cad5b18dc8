#include "Game/Client/Abilities/wkClientUnitAbility.h"

#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <algorithm>

namespace {

struct AnimationWord {
    const char* word;
    AbilityAnimationKind kind;
};

constexpr AnimationWord kAnimationWords[] = {
    {"single", AbilityAnimationKind::Single},
    {"continuous", AbilityAnimationKind::Continuous},
    {"none", AbilityAnimationKind::None},
};

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

} // namespace

wkClientUnitAbility::wkClientUnitAbility(const Xml::Element& ability) : wkCommonUnitAbility(ability) {
    const Xml::Element client = ability.Child("client");
    if (!client)
        return;
    if (const Xml::Element animation = client.Child("animation"))
        ReadAnimation(animation);
    if (const Xml::Element start = client.Child("autostart"))
        autostart = start.Attr<int>("enabled", 0) != 0;
}

void wkClientUnitAbility::ReadAnimation(const Xml::Element& animation) {
    if (animation.Has("type")) {
        const std::string type = AsciiLower(animation.Attr<std::string>("type"));
        const auto* found = std::find_if(std::begin(kAnimationWords), std::end(kAnimationWords),
                                         [&](const AnimationWord& entry) { return type == entry.word; });
        if (found != std::end(kAnimationWords))
            animationKind = found->kind;
        else
            SC_LOG(app, Warning) << "wkClientUnitAbility: "
                                 << "Unknown animation type specified: '" << type
                                 << "', ignoring (using 'none').";
    }
    if (animation.Has("name"))
        animationName = animation.Attr<std::string>("name");
}

std::unique_ptr<wkClientUnitAbility> wkClientUnitAbility::Clone() const {
    return std::make_unique<wkClientUnitAbility>(*this);
}
