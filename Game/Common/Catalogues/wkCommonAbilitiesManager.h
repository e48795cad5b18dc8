// The ability data file, opened and parsed once for each deliverable, which reads its own half of every
// entry ("server" or "client") in ReadAbilities. Also the table of ability type words.
#pragma once

#include <cstdint>
#include <string>

class wkICore;

namespace Xml {
class Document;
}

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

private:
    bool Fail(const std::string& fileName);

    wkICore* core;
    bool loaded = false;
};
