/*
 * Turns the XML text of the effect data into named definitions and hands them out by name. Parse
 * walks the "effect" elements, and ReadDefinition fills a fresh definition from the attributes, so
 * an absent attribute keeps the default from the struct. An entry is stored only after its values
 * have been read and range-checked, so Find never returns a half-read one.
 */
#include "wkEffectDefinition.h"

#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The most an entry may ask for in "max". A larger value is not clamped: 16385 gets the whole
// entry left out.
constexpr uint32_t kParticleCeiling = 16384;

// Reads hexadecimal digits after an optional "0x" or "#", since from_chars accepts no prefix
// itself. No alpha is filled in: "#B01010" gives 0x00B01010, whose alpha is zero.
std::optional<uint32_t> ParseColour(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    else if (text.starts_with("#"))
        text.remove_prefix(1);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Stopping before the end means a stray character, as in "12G"; nine significant digits
    // overflow 32 bits and give an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Three numbers apart by blanks.
std::optional<wkPoint3> ParseVector(std::string_view text) {
    float parts[3] = {};
    size_t found = 0;
    while (!text.empty()) {
        const size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // The last number has no blank after it, so npos is cut down to the length of the text.
        const size_t end = std::min(text.find(' '), text.size());
        // The count is tested first, so a fourth number is refused before it could be written past
        // the array.
        if (found == 3 || !Xml::ParseValue(text.substr(0, end), parts[found]))
            return std::nullopt;
        ++found;
        text.remove_prefix(end);
    }
    if (found != 3)
        return std::nullopt;
    return wkPoint3{parts[0], parts[1], parts[2]};
}

// Reads the attribute into `field` when present; false when it is present and does not read.
template <typename T>
bool Read(const Xml::Element& element, const char* name, T& field) {
    if (!element.Has(name))
        return true;
    if (auto value = element.Get<T>(name)) {
        field = *value;
        return true;
    }
    return false;
}

bool ReadColour(const Xml::Element& element, const char* name, uint32_t& field) {
    if (!element.Has(name))
        return true;
    const auto value = ParseColour(element.Raw(name));
    if (value)
        field = *value;
    return value.has_value();
}

// The chain stops at the first value that does not read, leaving `out` partly filled; the caller
// must drop it on false.
bool ReadDefinition(const Xml::Element& element, wkEffectDefinition& out) {
    bool ok = Read(element, "duration", out.duration) && Read(element, "rate", out.rate) &&
              Read(element, "burst", out.burst) && Read(element, "life", out.life) &&
              Read(element, "speed", out.speed) && Read(element, "spread", out.spread) &&
              Read(element, "gravity", out.gravity) && Read(element, "size", out.size) &&
              ReadColour(element, "colour", out.colour) && ReadColour(element, "fade", out.fade) &&
              Read(element, "area", out.area) && Read(element, "height", out.height) &&
              Read(element, "max", out.maxParticles);
    if (element.Has("direction")) {
        const auto direction = ParseVector(element.Raw("direction"));
        ok = ok && direction.has_value();
        if (direction)
            out.direction = *direction;
    }
    if (element.Has("follow")) {
        out.followCamera = element.Attr<std::string>("follow") == "camera";
        // "camera" is the only value accepted; any other spoils the entry.
        ok = ok && out.followCamera;
    }
    const bool sane = out.duration >= 0.0f && out.rate >= 0.0f && out.life > 0.0f && out.size > 0.0f &&
                      out.maxParticles <= kParticleCeiling;
    return ok && sane;
}

} // namespace

bool wkEffectDefinitions::Parse(const char* text, const std::string& source) {
    auto doc = Xml::Document::Parse(text, source);
    if (!doc) {
        SC_LOG(app, Error) << "wkEffectDefinitions: " << doc.Error();
        return false;
    }
    for (Xml::Element element : doc.Root().Children("effect")) {
        const std::string name = element.Attr<std::string>("name");
        wkEffectDefinition definition;
        if (name.empty() || !ReadDefinition(element, definition)) {
            SC_LOG(app, Warning) << "wkEffectDefinitions: " << source << ", line " << element.Line()
                                 << ": the effect '" << name
                                 << "' has no name or a value that does not read.";
            continue;
        }
        // A later valid entry of the same name replaces the earlier one.
        definitions.insert_or_assign(name, definition);
    }
    return true;
}

const wkEffectDefinition* wkEffectDefinitions::Find(const std::string& name) const {
    const auto found = definitions.find(name);
    return found == definitions.end() ? nullptr : &found->second;
}
