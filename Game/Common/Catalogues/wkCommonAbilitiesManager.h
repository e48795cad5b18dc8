// The ability data file, opened and parsed once for each deliverable, which reads its own half of every
// entry ("server" or "client") in ReadAbilities. Also the table of ability type words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class wkICore;

namespace Xml {
class Document;
class Element;
} // namespace Xml

class wkCommonAbilitiesManager {
public:
    static constexpr const char* kFileName = "game/unit_abilities.xml";

    explicit wkCommonAbilitiesManager(wkICore* core) : core(core) {}
    wkCommonAbilitiesManager(const wkCommonAbilitiesManager&) = delete;
    wkCommonAbilitiesManager& operator=(const wkCommonAbilitiesManager&) = delete;
    virtual ~wkCommonAbilitiesManager() = default;

    // Reads the file once; later calls answer true at once. A failed load is tried again next time.
    bool Load(const std::string& fileName = kFileName);
    bool LoadFromText(const std::string& text, const std::string& fileName);
    bool IsLoaded() const { return loaded; }

    // The id of a type word, matched exactly ("Possesion" is spelled so).
    static bool FindAbilityType(const std::string& word, uint32_t& id);

protected:
    virtual bool ReadAbilities(const Xml::Document& document, const std::string& fileName) = 0;

    // Makes and keeps the prototype of one entry of a known type; false when it cannot be made.
    using AddPrototype =
        std::function<bool(const std::string& name, uint32_t typeId, const Xml::Element& ability)>;
    // The walk that both deliverables share: every "ability" entry needs a name and the child `half`
    // ("server" or "client") with a type word. A name that `isLoaded` knows, or an unknown type word,
    // is passed over with a warning; any other entry goes to `add`. The first failure stops the reading
    // with false; each log line starts with `logPrefix`.
    static bool ReadHalves(const Xml::Document& document, const std::string& fileName, const char* half,
                           const char* logPrefix, const std::function<bool(const std::string&)>& isLoaded,
                           const AddPrototype& add);

private:
    bool Fail(const std::string& fileName);

    wkICore* core;
    bool loaded = false;
};
