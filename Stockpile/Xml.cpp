/*
 * Parses XML text with TinyXML and reads the result through typed accessors. A Document owns the
 * tree, while Element handles are bare pointers into it and must not outlive it. A parse error or
 * a missing root is kept as text, and Root() then gives an empty handle. Empty handles pass
 * through Child(), NextSibling() and Raw() unharmed, so lookups can be chained without a check at
 * each step.
 */
#include "Xml.h"

#include <tinyxml.h>

#include <cctype>
#include <charconv>
#include <cstring>

namespace Xml {
namespace {

// Bytes past a character's first that the parser may take with it.
constexpr size_t kParserStepPadding = 4;

std::string_view Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which bytes above 0x7F have
    // where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so "+5" would fail without this.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12px" stops at the "p" and fails, as does a number out of
    // range for T. `out` is then left untouched.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool ParseValue(std::string_view text, bool& out) {
    text = Trim(text);
    if (EqualsNoCase(text, "true") || EqualsNoCase(text, "yes")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(text, "false") || EqualsNoCase(text, "no")) {
        out = false;
        return true;
    }
    // Read as a double so that any non-zero number is true, "0.5" included.
    double number = 0;
    if (!ParseNumber(text, number))
        return false;
    out = number != 0;
    return true;
}

bool ParseValue(std::string_view text, int& out) {
    return ParseNumber(text, out);
}
bool ParseValue(std::string_view text, unsigned& out) {
    return ParseNumber(text, out);
}
bool ParseValue(std::string_view text, float& out) {
    return ParseNumber(text, out);
}
bool ParseValue(std::string_view text, double& out) {
    return ParseNumber(text, out);
}

bool ParseValue(std::string_view text, std::string& out) {
    // Strings are taken exactly, blanks included, and cannot fail.
    out.assign(text);
    return true;
}

std::string Element::Name() const {
    return element ? element->ValueStr() : std::string();
}

int Element::Line() const {
    return element ? element->Row() : 0;
}

std::string Element::Text() const {
    // TinyXML gives text only when it is the element's first child, so "<a><b/>x</a>" reads as
    // empty.
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

bool Element::Has(const char* attribute) const {
    return Raw(attribute) != nullptr;
}

const char* Element::Raw(const char* attribute) const {
    return element ? element->Attribute(attribute) : nullptr;
}

Element Element::Child(const char* name) const {
    if (!element)
        return {};
    return Element(name ? element->FirstChildElement(name) : element->FirstChildElement());
}

ElementRange Element::Children(const char* name) const {
    // The range keeps the pointer to the name, not a copy, and compares by it at each step; the
    // string must live as long as the loop.
    return {Child(name), name};
}

Element Element::NextSibling(const char* name) const {
    if (!element)
        return {};
    return Element(name ? element->NextSiblingElement(name) : element->NextSiblingElement());
}

// These are defined here because the header only declares TiXmlDocument, and std::unique_ptr needs
// the complete type to delete it. A move hands over the same tree, so handles into it stay valid.
Document::Document() : document(std::make_unique<TiXmlDocument>()) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::Parse(std::string_view text, std::string_view sourceName) {
    Document result;
    // The parser takes a byte of 0xC0 and above as the first of up to four, and may step over the end of
    // the text with it: the end is padded so that such a step lands on a terminator still.
    std::string buffer(text);
    buffer.append(kParserStepPadding, '\0');
    result.document->Parse(buffer.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (result.document->Error()) {
        result.error = std::string(sourceName) + ", line " + std::to_string(result.document->ErrorRow()) +
                       ": " + result.document->ErrorDesc();
    } else if (!result.document->RootElement()) {
        result.error = std::string(sourceName) + ": no root element";
    }
    return result;
}

bool Document::IsWellFormed() const {
    return !document->Error();
}

Element Document::Root() const {
    // A failed parse can leave part of a tree behind; testing `error` keeps callers from reading
    // it.
    return error.empty() ? Element(document->RootElement()) : Element();
}

} // namespace Xml
