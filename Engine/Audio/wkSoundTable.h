// The sound table "Sounds/sounds.xml": for each sound name its file, whether it loops, whether it sits
// at a place in the world, and its volume group.
//
//     <sounds>
//       <sound name="step_stone" file="Sounds/step_stone.wav" loop="1" positional="1" group="units"/>
//     </sounds>
#pragma once

#include "Engine/Api/wkISoundSystem.h"

#include <optional>
#include <string>
#include <unordered_map>

struct wkSoundEntry {
    std::string file; // a data path
    bool loop = false;
    bool positional = false;
    int32_t group = SoundGroupEffects;
};

class wkSoundTable {
public:
    // Reads the table's text; false, with a log record naming `source`, when it is damaged. Entries
    // with an unknown group or without a name or file are left out, each with a warning.
    bool Parse(const char* text, const std::string& source);

    const wkSoundEntry* Find(const std::string& name) const;
    size_t Size() const { return entries.size(); }

    // The group number of a group word ("interface", "effects", "units", "music"), or none.
    static std::optional<int32_t> GroupFromWord(const std::string& word);

private:
    std::unordered_map<std::string, wkSoundEntry> entries;
};
