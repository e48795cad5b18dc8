// The server unit's saved record: the base unit's record, the server's own fields, then its lists
// (production, variables, commands, influences, abilities, items). One function serves both directions.
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <new>

namespace {

constexpr const char* kUnknownInfluenceText =
    "Cannot load Influence Item from savegame, maybe savegame file invalid or from previous game version";
constexpr const char* kAbilityCountText = "Number of abilities read from savegame not equal to number of "
                                          "abilities in unit, maybe savegame file invalid or from previous "
                                          "game version";
constexpr const char* kUnknownAbilityText =
    "Cannot load Unit's ability from savegame: ability not found in unit";
constexpr const char* kUnknownItemText =
    "Cannot find item, maybe savegame file or other game data is invalid";

// Reports the text, then throws. It never returns, so callers may go on using a pointer they have
// just checked.
[[noreturn]] void Refuse(wkIStream& stream, const char* text) {
    stream.ReportError(text);
    throw wkStreamExceptionReport();
}

} // namespace

// The order of the calls is the format of the record: a field moved, added or removed here shifts
// everything after it for records already saved. Both directions run the same lines, and only the
// lists differ between reading and writing.
void kaServerUnit::Serialize(wkIStream& stream) {
    using kaStream::Serialize;
    kaBaseUnit::Serialize(stream);
    Serialize(stream, moveTarget);
    Serialize(stream, commandRunning);
    static_assert(sizeof(MoveFailState) == sizeof(uint32_t));
    // The enum passes through an integer because the stream works on a reference to the value.
    // Assigning it back matters when reading and changes nothing when writing.
    auto failState = static_cast<uint32_t>(moveFailState);
    Serialize(stream, failState);
    moveFailState = static_cast<MoveFailState>(failState);
    // The reserved fields hold their place in the record and must stay in the sequence.
    kaStream::SerializeEach(stream, reservedA, fadeTimer, recruiter, reservedB, worth, starvedRounds);
    SerializeProduction(stream);
    kaStream::SerializeEach(stream, scriptedOwner, nextProductionId, dying, autonomous, exitCell, mapMax,
                            crewFireFactor, crewSpeedFactor);
    bool reservedFlag = false; // always written 0
    kaStream::SerializeEach(stream, reservedFlag, createFlagA, createFlagB, shootTarget, convertedBy);
    SerializeVariables(stream);
    SerializeCommands(stream);
    SerializeInfluences(stream);
    SerializeAbilities(stream);
    SerializeItems(stream);
}

// 20 bytes an entry: template id, time left, id, price, cell.
void kaServerUnit::SerializeProduction(wkIStream& stream) {
    using kaStream::Serialize;
    // When writing, this is the queue's length; when reading, the stream replaces it with the
    // saved one.
    uint32_t count = production.GetCount();
    Serialize(stream, count);
    if (stream.IsReading())
        production.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        ProductionEntry read;
        // Writing takes the queued entry itself, while reading fills a fresh one that joins the
        // queue only once it is complete.
        ProductionEntry& entry = stream.IsReading() ? read : production[i];
        kaStream::SerializeEach(stream, entry.templateId, entry.timeLeft, entry.id, entry.price, entry.cell);
        // A failed insertion counts as lack of memory. The queue is emptied first, so that no
        // partly read one is left behind.
        if (stream.IsReading() && production.PushBack(read) < 0) {
            production.Clear();
            kaStream::FailMalloc(stream);
        }
    }
}

void kaServerUnit::SerializeVariables(wkIStream& stream) {
    using kaStream::Serialize;
    uint32_t count = static_cast<uint32_t>(variables.size());
    Serialize(stream, count);
    if (stream.IsWriting()) {
        for (auto& [name, value] : variables) {
            // A map's keys are const, but the stream needs a string it could also read into, hence
            // the copy.
            std::string key = name;
            Serialize(stream, key);
            Serialize(stream, value);
        }
        return;
    }
    variables.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name, value;
        Serialize(stream, name);
        Serialize(stream, value);
        // Names are unique when written, so one that occurs twice marks the data as damaged.
        if (!variables.emplace(std::move(name), std::move(value)).second)
            kaStream::FailInvalidData(stream);
    }
}

// Each command reads its unit back by id; the queue keeps the saved order, and the running flag above
// says whether the front one had started.
void kaServerUnit::SerializeCommands(wkIStream& stream) {
    uint32_t count = static_cast<uint32_t>(commands.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (std::unique_ptr<svrUnitBaseCommand>& command : commands)
            SerializeCommandWithType(stream, command);
        return;
    }
    // Commands the unit already had are dropped before the saved ones are read.
    commands.clear();
    try {
        for (uint32_t i = 0; i < count; ++i) {
            std::unique_ptr<svrUnitBaseCommand> command;
            SerializeCommandWithType(stream, command);
            // A read that yields no command is skipped, so the queue can end up shorter than the
            // saved count.
            if (command)
                commands.push_back(std::move(command));
        }
    } catch (const std::bad_alloc&) {
        commands.clear();
        kaStream::FailMalloc(stream);
    } catch (...) {
        // Whatever goes wrong, the unit does not keep half a queue; the exception then goes on to
        // the caller.
        commands.clear();
        throw;
    }
}

// A read influence is not applied again: what it did to the unit's values is in the base record.
void kaServerUnit::SerializeInfluences(wkIStream& stream) {
    // The list may hold empty places. They are neither counted nor written, so that the count
    // matches the records that follow.
    uint32_t count = 0;
    for (const std::unique_ptr<kaInfluenceItem>& influence : influences)
        count += influence ? 1 : 0;
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (std::unique_ptr<kaInfluenceItem>& influence : influences) {
            if (!influence)
                continue;
            // The name goes before the influence's own record, because reading must first clone
            // the right template and only then fill it.
            std::string name = influence->GetName();
            kaStream::Serialize(stream, name);
            influence->Serialize(stream);
        }
        return;
    }
    influences.clear();
    const kaInfluenceTemplateManager* catalogue = server.GetInfluenceTemplates();
    try {
        for (uint32_t i = 0; i < count; ++i) {
            std::string name;
            kaStream::Serialize(stream, name);
            std::unique_ptr<kaInfluenceItem> influence =
                catalogue ? catalogue->CloneInfluence(name) : nullptr;
            // Without a catalogue no name can be found, so any saved influence is refused here.
            if (!influence)
                Refuse(stream, kUnknownInfluenceText);
            influence->Serialize(stream);
            influences.push_back(std::move(influence));
        }
    } catch (const std::bad_alloc&) {
        kaStream::FailMalloc(stream);
    }
}

// Abilities are not created here: the unit must already have them when its record is read, and
// each then takes in its saved state.
void kaServerUnit::SerializeAbilities(wkIStream& stream) {
    uint32_t count = GetAbilityCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (auto& [name, ability] : abilities) {
            std::string key = name;
            kaStream::Serialize(stream, key);
            ability->Serialize(stream);
        }
        return;
    }
    // The count now comes from the stream. The unit must have exactly as many abilities, neither
    // more nor fewer.
    if (count != GetAbilityCount())
        Refuse(stream, kAbilityCountText);
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        kaStream::Serialize(stream, name);
        // Found by name, so the saved order need not match the unit's.
        svrUnitBaseAbility* ability = GetAbility(name);
        if (!ability)
            Refuse(stream, kUnknownAbilityText);
        ability->Serialize(stream);
    }
}

// Each item is saved with its slot, so gaps survive: items in slots 0 and 3 are written as a count
// of 2 with the indexes 0 and 3.
void kaServerUnit::SerializeItems(wkIStream& stream) {
    uint32_t count = GetItemCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (uint32_t slot = 0; slot < kItemSlots; ++slot) {
            if (!items[slot])
                continue;
            uint32_t templateId = items[slot]->GetTemplateId();
            uint32_t index = slot;
            kaStream::Serialize(stream, templateId);
            kaStream::Serialize(stream, index);
            items[slot]->Serialize(stream);
        }
        return;
    }
    const kaItemTemplateManager* catalogue = server.GetItemTemplates();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t templateId = 0;
        uint32_t slot = 0;
        kaStream::Serialize(stream, templateId);
        kaStream::Serialize(stream, slot);
        // The item's kind must be known before its record can be read, since the item is built
        // from its template.
        const kaItemTemplate* itemTemplate = catalogue ? catalogue->FindById(templateId) : nullptr;
        if (!itemTemplate)
            Refuse(stream, kUnknownItemText);
        // The slot indexes the six slots: a damaged one must not write past them.
        if (slot >= kItemSlots)
            kaStream::FailInvalidData(stream);
        try {
            // Placed straight into the slot and not through AddItem(), so reading sends no packet,
            // tells no script and applies no influence. SendItems() is what shows the items to the
            // players.
            items[slot] = std::make_unique<kaBaseItem>(*itemTemplate);
        } catch (const std::bad_alloc&) {
            kaStream::FailMalloc(stream);
        }
        items[slot]->Serialize(stream);
    }
}
