/*
 * Turns a property's text into a typed value, or into nothing when some part of the text does not
 * fit. Each parser builds a Spirit grammar whose actions write straight into a local result, then
 * hands it to ParsesWhole. That result may be half filled when parsing fails, so it is returned
 * only after a full match.
 */
#include "Game/Server/Players/svrMapObjectText.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/spirit/include/classic_actor.hpp>
#include <boost/spirit/include/classic_core.hpp>

namespace svrMapObjectText {
namespace {

namespace sp = BOOST_SPIRIT_CLASSIC_NS;

template <typename Grammar>
bool ParsesWhole(std::string_view text, const Grammar& grammar) {
    // end_p lets the skipper take trailing whitespace too.
    return sp::parse(text.data(), text.data() + text.size(), grammar >> sp::end_p, sp::space_p).full;
}

} // namespace

std::optional<ScrollZone> ParseScrollZone(std::string_view text) {
    ScrollZone zone;
    std::string name;
    const auto keepName = [&](const char* first, const char* last) {
        name.assign(first, last);
        boost::algorithm::trim(name);
        zone.templateNames.push_back(name);
    };
    const auto numbers =
        sp::int_p[sp::assign_a(zone.x)] >> ';' >> sp::int_p[sp::assign_a(zone.y)] >> ';' >>
        sp::int_p[sp::assign_a(zone.delayMs)] >> ';' >> sp::int_p[sp::assign_a(zone.lifetimeMs)] >> ';' >>
        sp::real_p[sp::assign_a(zone.threshold)] >> ';' >> sp::int_p[sp::assign_a(zone.minUnits)];
    // Lexeme mode keeps the spaces inside a name, so a match can end in spaces that keepName must
    // trim: "; a b ;" after the numbers gives "a b" and an empty name.
    const auto names = *(sp::ch_p(';') >> sp::lexeme_d[(*(sp::anychar_p - ';'))[keepName]]);
    if (!ParsesWhole(text, numbers >> names))
        return std::nullopt;
    return zone;
}

std::optional<uint32_t> ParseColor(std::string_view text) {
    uint32_t colour = 0;
    // Lexeme mode refuses a gap between the prefix and the digits.
    if (!ParsesWhole(text, sp::lexeme_d[sp::str_p("0x") >> sp::hex_p[sp::assign_a(colour)]]))
        return std::nullopt;
    return colour;
}

std::optional<std::vector<uint8_t>> ParseVisibleIds(std::string_view text) {
    std::vector<uint8_t> ids;
    // The cast wraps: 300 is kept as 44 and -1 as 255.
    const auto keep = [&](int value) { ids.push_back(static_cast<uint8_t>(value)); };
    if (!ParsesWhole(text, sp::int_p[keep] % ';'))
        return std::nullopt;
    return ids;
}

std::optional<Cell> ParseCell(std::string_view text) {
    Cell cell;
    if (!ParsesWhole(text, sp::int_p[sp::assign_a(cell.x)] >> ';' >> sp::int_p[sp::assign_a(cell.y)]))
        return std::nullopt;
    return cell;
}

} // namespace svrMapObjectText
