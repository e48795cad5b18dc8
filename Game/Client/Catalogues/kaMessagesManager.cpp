/*
 * Keeps the numbered messages and the text substitutions of the messages file. Loading stores both
 * as written; GetMessage then works on a copy of the stored text and runs the substitutions over
 * it at each lookup. A substitution loaded later therefore also changes messages that were already
 * known. ApplySubstitutions can also be called alone, for texts that come from elsewhere.
 */
#include "kaMessagesManager.h"

#include "Game/Common/Catalogues/kaDataFile.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/spirit/include/classic_assign_actor.hpp>
#include <boost/spirit/include/classic_core.hpp>

#include <cctype>
#include <charconv>
#include <string_view>

namespace {

// An attribute as the file writes it, blanks and all; empty when it is absent.
std::string Verbatim(const Xml::Element& element, const char* attribute) {
    const char* raw = element.Raw(attribute);
    return raw ? raw : "";
}

// A message id as the XML library reads an int: blanks, a sign and the digits that follow, whatever
// comes after them; 0 when there are none or they overflow.
int LeadingInt(const char* raw) {
    if (!raw)
        return 0;
    std::string_view text(raw);
    // std::from_chars skips no blanks and takes no plus sign, so both are removed first: " +12abc"
    // gives 12.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

} // namespace

bool kaMessagesManager::Load() {
    const auto text = kaDataFile::Read(&core, kFileName);
    return text && LoadText(*text);
}

bool kaMessagesManager::LoadText(std::string_view text) {
    const Xml::Document document = Xml::Document::Parse(text, kFileName);
    const Xml::Element root = document ? document.Root() : Xml::Element();
    if (!root || root.Name() != "root")
        return false;
    for (const Xml::Element subst : root.Children("subst")) {
        const std::string id = Verbatim(subst, "id");
        const std::string replacement = Verbatim(subst, "text");
        // An empty replacement is dropped, so a substitution cannot be used to delete text.
        // Loading the same file again appends its pairs a second time.
        if (!id.empty() && !replacement.empty())
            Substitutions.push_back({id, replacement});
    }
    for (const Xml::Element msg : root.Children("msg")) {
        const int id = LeadingInt(msg.Raw("id"));
        // 0 is also what LeadingInt returns for an unreadable id, so no message can have the
        // number 0.
        if (id == 0 || !msg.Has("text"))
            continue;
        const int32_t colour = msg.Has("col") ? ParseColour(msg.Raw("col")) : kDefaultColour;
        // The first message with an id stays; a later one with the same id is ignored.
        Messages.try_emplace(id, kaMessage{Verbatim(msg, "text"), Verbatim(msg, "sound"), colour});
    }
    return true;
}

bool kaMessagesManager::GetMessage(int id, std::string& text, int& colour) const {
    const auto found = Messages.find(id);
    if (found == Messages.end()) {
        text.clear();
        // -1 has the same bits as kUnreadableColour, so only the return value tells an unknown id
        // from a white message.
        colour = -1;
        return false;
    }
    text = found->second.text;
    ApplySubstitutions(text);
    colour = found->second.colour;
    return true;
}

std::string kaMessagesManager::GetMessageSound(int id) const {
    const auto found = Messages.find(id);
    return found == Messages.end() ? std::string() : found->second.sound;
}

bool kaMessagesManager::ApplySubstitutions(std::string& text) const {
    // Order matters: with "A" to "B" followed by "B" to "C", a text "A" ends as "C", while the
    // reverse order leaves "B".
    for (const kaMessageSubstitution& substitution : Substitutions)
        boost::algorithm::replace_all(text, substitution.id, substitution.text);
    return true;
}

int32_t kaMessagesManager::ParseColour(const std::string& value) {
    using namespace boost::spirit::classic;
    uint32_t colour = 0;
    const uint_parser<uint32_t, 16> hex32;
    const auto parsed = parse(value.c_str(), !str_p("0x") >> hex32[assign_a(colour)]);
    // The whole string must be consumed, so trailing blanks or a ninth significant digit give
    // white. Six digits leave the alpha byte at zero: "0xFF0000" reads as 0x00FF0000.
    return parsed.full ? static_cast<int32_t>(colour) : kUnreadableColour;
}
