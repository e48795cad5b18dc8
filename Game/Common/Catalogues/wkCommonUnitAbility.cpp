#include "Game/Common/Catalogues/wkCommonUnitAbility.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <algorithm>

namespace {

struct TargetWord {
    const char* word;
    AbilityTarget target;
};

constexpr TargetWord kTargetWords[] = {
    {"unit", AbilityTarget::Unit},
    {"point", AbilityTarget::Point},
    {"none", AbilityTarget::None},
    {"self", AbilityTarget::None},
};

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

uint32_t ParseTarget(const std::string& text) {
    const std::string lower = AsciiLower(text);
    for (const TargetWord& entry : kTargetWords) {
        if (lower == entry.word)
            return static_cast<uint32_t>(entry.target);
    }
    SC_LOG(app, Warning) << "wkClientUnitAbility: "
                         << "Unknown ability target type specified: '" << lower
                         << "', ignoring (using 'none').";
    return static_cast<uint32_t>(AbilityTarget::None);
}

} // namespace

wkCommonUnitAbility::wkCommonUnitAbility(const Xml::Element& ability) {
    acttime = ability.Attr<float>("acttime", acttime);
    cooltime = ability.Attr<float>("cooltime", cooltime);
    canBeQueued = static_cast<uint32_t>(ability.Attr<int>("canbequeued", 0));
    continuous = ability.Attr<int>("continuous", 0) != 0;
    name = ability.Attr<std::string>("name");
    if (ability.Has("target"))
        targetKind = ParseTarget(ability.Attr<std::string>("target"));
}

void wkCommonUnitAbility::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, activeLeft);
    kaStream::Serialize(stream, cooldownLeft);
    kaStream::Serialize(stream, value);
    kaStream::Serialize(stream, state);
}
