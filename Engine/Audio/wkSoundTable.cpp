/*
 * Turns the XML text of the sound table into entries that are looked up by name. Parse adds to
 * what the table already holds and clears nothing, so a second text extends or overrides the
 * first. Find hands out a pointer into the table, and null for an unknown name.
 */
#include "wkSoundTable.h"

#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

namespace {

struct GroupWord {
    const char* word;
    int32_t group;
};

constexpr GroupWord kGroupWords[] = {
    {"effects", SoundGroupEffects},
    {"music", SoundGroupMusic},
    {"units", SoundGroupUnits},
    {"interface", SoundGroupInterface},
};

} // namespace

std::optional<int32_t> wkSoundTable::GroupFromWord(const std::string& word) {
    for (const GroupWord& known : kGroupWords) {
        if (word == known.word)
            return known.group;
    }
    return std::nullopt;
}

bool wkSoundTable::Parse(const char* text, const std::string& source) {
    auto doc = Xml::Document::Parse(text, source);
    if (!doc) {
        SC_LOG(app, Error) << "wkSoundTable: " << doc.Error();
        return false;
    }
    for (Xml::Element sound : doc.Root().Children("sound")) {
        const std::string name = sound.Attr<std::string>("name");
        wkSoundEntry entry;
        entry.file = sound.Attr<std::string>("file");
        entry.loop = sound.Attr<bool>("loop");
        entry.positional = sound.Attr<bool>("positional");
        const auto group = GroupFromWord(sound.Attr<std::string>("group"));
        // The group is checked here, so the dereference below has a value. One bad entry is
        // skipped and the rest of the table is still read.
        if (name.empty() || entry.file.empty() || !group) {
            SC_LOG(app, Warning) << "wkSoundTable: " << source << ", line " << sound.Line()
                                 << ": a sound needs a name, a file and a known group.";
            continue;
        }
        entry.group = *group;
        // A name that comes twice keeps its last entry.
        entries.insert_or_assign(name, std::move(entry));
    }
    return true;
}

const wkSoundEntry* wkSoundTable::Find(const std::string& name) const {
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}
