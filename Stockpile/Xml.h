// A thin, typed view of TinyXML for the game's data files.
//
//     auto doc = Xml::Document::Parse(text, "game/units.xml");
//     if (!doc) { SC_LOG(srv, Error) << doc.Error(); return false; }
//     for (Xml::Element unit : doc.Root().Children("unit"))
//         Add(unit.Attr<std::string>("name"), unit.Attr<int>("hp", 100));
//
// Numbers parse without regard to the locale. An attribute that is missing or does not parse as the type
// gives the default; Get() tells the two cases apart.
#pragma once

#include "Platform/Export.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;

namespace Xml {

// Parses the text of an attribute as a bool, integer, float or string. Bools accept "true"/"false",
// "yes"/"no" and numbers. Leading and trailing blanks are ignored; anything else that is left over fails.
SC_EXPORT bool ParseValue(std::string_view text, bool& out);
SC_EXPORT bool ParseValue(std::string_view text, int& out);
SC_EXPORT bool ParseValue(std::string_view text, unsigned& out);
SC_EXPORT bool ParseValue(std::string_view text, float& out);
SC_EXPORT bool ParseValue(std::string_view text, double& out);
SC_EXPORT bool ParseValue(std::string_view text, std::string& out);

class ElementRange;

// A non-owning handle to an element; an empty handle answers every question with its default.
class SC_EXPORT Element {
public:
    Element() = default;
    explicit Element(const TiXmlElement* element) : element(element) {}

    explicit operator bool() const { return element != nullptr; }
    std::string Name() const;
    int Line() const;
    std::string Text() const;

    bool Has(const char* attribute) const;
    const char* Raw(const char* attribute) const;

    template <typename T>
    std::optional<T> Get(const char* attribute) const {
        const char* raw = Raw(attribute);
        T value{};
        if (raw && ParseValue(raw, value))
            return value;
        return std::nullopt;
    }

    template <typename T>
    T Attr(const char* attribute, T fallback = T{}) const {
        return Get<T>(attribute).value_or(fallback);
    }

    // The first child element of that name (any name when null), or an empty handle.
    Element Child(const char* name = nullptr) const;
    // The child elements of that name (all when null), in file order.
    ElementRange Children(const char* name = nullptr) const;
    Element NextSibling(const char* name = nullptr) const;

    const TiXmlElement* Native() const { return element; }

private:
    const TiXmlElement* element = nullptr;
};

class ElementRange {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = const Element*;
        using reference = const Element&;

        iterator() = default;
        iterator(Element current, const char* name) : current(current), name(name) {}
        const Element& operator*() const { return current; }
        const Element* operator->() const { return &current; }
        iterator& operator++() {
            current = current.NextSibling(name);
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return current.Native() == other.current.Native(); }

    private:
        Element current;
        const char* name = nullptr;
    };

    ElementRange(Element first, const char* name) : first(first), name(name) {}
    iterator begin() const { return {first, name}; }
    iterator end() const { return {}; }

private:
    Element first;
    const char* name;
};

// An owned, parsed document.
class SC_EXPORT Document {
public:
    // Parses the text; a document that fails keeps an error that names the source, the line and the fault.
    static Document Parse(std::string_view text, std::string_view sourceName);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    explicit operator bool() const { return error.empty(); }
    // Whether the text parsed, root element or none: a document of nothing but comments is well-formed
    // and yet fails, for it has no root.
    bool IsWellFormed() const;
    const std::string& Error() const { return error; }
    Element Root() const;

private:
    Document();
    std::unique_ptr<TiXmlDocument> document;
    std::string error;
};

} // namespace Xml
