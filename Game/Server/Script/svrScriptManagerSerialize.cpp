// The script's part of a saved game. The script objects are not stored: a loaded game reads its scripts
// afresh, and the stored state (the event context, variables, flags, which triggers are enabled, their
// shots and what their conditions keep) goes into the fresh objects by name.
//
// The format has no lengths by which an unmatched part could be skipped. Where a stored part holds more
// than the loaded script can take in (conditions, children, event flags), the rest of the file would be
// read out of step, so the load is refused there; every other mismatch only warns.
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptTrigger.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr const char* kPrefix = "Script Manager: ";
constexpr const char* kMaybeMapDiffers = "Maybe map file differs from used when saving.";

// Reports the reason and then throws, so callers need no code for what follows. Values read before
// this point have already gone into the script objects, and nothing here takes them back.
[[noreturn]] void RefuseOutOfStep(wkIStream& stream, const std::string& what, uint32_t stored,
                                  uint32_t loaded) {
    stream.ReportError(std::string(kPrefix) + "Saved script " + what + " (" + std::to_string(stored) +
                       ") cannot be read into the loaded script (" + std::to_string(loaded) + "). " +
                       kMaybeMapDiffers);
    throw wkStreamExceptionReport();
}

} // namespace

// Only logs. The caller decides whether the counts still allow the load to go on; triggers and
// conditions use it as well as the manager.
void svrScriptManager::WarnCountMismatch(const char* kind, uint32_t stored, uint32_t loaded) {
    SC_LOG(srv, Warning) << kPrefix << "Number of saved script system " << kind << " (" << stored
                         << "differs from number of loaded from map (" << loaded << ")." << kMaybeMapDiffers;
}

// One method both writes and reads, so the order of the calls is the format itself: moving, adding
// or dropping one makes existing saves read out of step.
void svrScriptManager::Serialize(wkIStream& stream) {
    using kaStream::Serialize;
    // The signed id travels as 32 unsigned bits and is cast back below, so -1 is stored as
    // 4294967295 and returns as -1.
    auto storedEventId = static_cast<uint32_t>(eventId);
    Serialize(stream, storedEventId);
    // A stream that is in neither mode gets no more than the first value, and eventId stays as it
    // was.
    if (!stream.IsReading() && !stream.IsWriting())
        return;
    eventId = static_cast<int32_t>(storedEventId);
    Serialize(stream, abilityName);
    Serialize(stream, itemName);
    SerializeVariables(stream);
    SerializeEventFlags(stream);
    Serialize(stream, localUnitId);
    Serialize(stream, targetUnitId);
    SerializeActions(stream);
    SerializeTriggers(stream);
    // An empty string is written last; on reading, whatever stands there is dropped. It must stay,
    // as it holds a place in the format.
    std::string reserved;
    Serialize(stream, reserved);
}

// Writes name and value pairs, and on reading merges them by name. With "a" and "b" loaded and "b"
// and "c" stored, "b" takes its stored value, "a" keeps what it had and "c" is appended as index
// 2. Existing entries never move, so indices that operators got from VariableRegister stay valid.
void svrScriptManager::SerializeVariables(wkIStream& stream) {
    using kaStream::Serialize;
    uint32_t count = variables.GetCount();
    Serialize(stream, count);
    if (stream.IsWriting()) {
        for (svrScriptVariable& variable : variables) {
            Serialize(stream, variable.name);
            Serialize(stream, variable.value);
        }
        return;
    }
    // A different count is harmless to the reading, because each pair carries its own name and is
    // consumed whether or not it is known.
    if (count != variables.GetCount())
        WarnCountMismatch("variables", count, variables.GetCount());
    for (uint32_t i = 0; i < count; ++i) {
        svrScriptVariable read;
        Serialize(stream, read.name);
        Serialize(stream, read.value);
        const auto found = std::find_if(variables.begin(), variables.end(),
                                        [&](const svrScriptVariable& v) { return v.name == read.name; });
        if (found != variables.end()) {
            found->value = read.value;
            continue;
        }
        SC_LOG(srv, Warning) << kPrefix << "Variable with name '" << read.name
                             << "' not found in list of currently present variables, creating new."
                             << kMaybeMapDiffers;
        // The name is moved away only after the warning has used it. A negative result means that
        // the list could not take the entry.
        if (variables.PushBack(std::move(read)) < 0)
            kaStream::FailMalloc(stream);
    }
}

// Flags have no names and are matched by position. If fewer are stored than exist, the first ones
// are read and the rest keep their present values.
void svrScriptManager::SerializeEventFlags(wkIStream& stream) {
    uint32_t count = kScriptEventFlags;
    kaStream::Serialize(stream, count);
    if (stream.IsReading() && count != kScriptEventFlags) {
        SC_LOG(srv, Warning) << kPrefix << "Number of saved script system event parts (" << count
                             << "differs from number of hardcoded in (" << kScriptEventFlags << ")."
                             << "Maybe save file was from other game version.";
        if (count > kScriptEventFlags)
            RefuseOutOfStep(stream, "event parts", count, kScriptEventFlags);
    }
    // In bounds both ways: writing uses the full count, and a larger stored count has been refused
    // above.
    for (uint32_t i = 0; i < count; ++i)
        kaStream::Serialize(stream, eventFlags[i]);
}

// An action stores its name alone.
void svrScriptManager::SerializeActions(wkIStream& stream) {
    uint32_t count = actions.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (svrScriptAction* action : actions) {
            std::string name = action->GetName();
            kaStream::Serialize(stream, name);
        }
        return;
    }
    if (count != actions.GetCount())
        WarnCountMismatch("actions", count, actions.GetCount());
    // Nothing is put into the actions. Each name is read to keep the stream in step, and serves
    // only to warn of an action that is no longer loaded.
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        kaStream::Serialize(stream, name);
        if (FindAction(name))
            continue;
        SC_LOG(srv, Warning) << kPrefix << "Script action with name '" << name
                             << "' not found in list of currently loaded actions, ignoring it."
                             << kMaybeMapDiffers;
    }
}

// Triggers of one name are matched in load order: the k-th stored one goes into the k-th loaded one.
void svrScriptManager::SerializeTriggers(wkIStream& stream) {
    uint32_t count = triggers.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (svrScriptTrigger* trigger : triggers) {
            // The name goes before the state, since the reader needs it to choose the trigger that
            // will read the rest.
            std::string name = trigger->GetName();
            kaStream::Serialize(stream, name);
            trigger->Serialize(stream);
        }
        return;
    }
    if (count != triggers.GetCount())
        WarnCountMismatch("triggers", count, triggers.GetCount());
    // Counts how often each name has been met in the save. Stored triggers "a", "b", "a" ask
    // FindTrigger for k = 0, 0 and 1, as a new entry of the map starts at 0.
    std::map<std::string, uint32_t> seen;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        kaStream::Serialize(stream, name);
        if (svrScriptTrigger* trigger = FindTrigger(name, seen[name]++)) {
            trigger->Serialize(stream);
            continue;
        }
        SC_LOG(srv, Warning) << kPrefix << "Script trigger with name '" << name
                             << "' not found in list of currently loaded triggers, ignoring it."
                             << kMaybeMapDiffers;
        // A stored trigger still has to be read past, so a temporary one takes its state and is
        // thrown away. If more conditions are stored than this fresh trigger holds, its Serialize
        // refuses the load.
        svrScriptTrigger discarded;
        discarded.Serialize(stream);
    }
}

// Finds the trigger of this name that has k others of the same name before it, or null if there
// are too few. The countdown sits behind the name test, so triggers of other names do not use up
// k.
svrScriptTrigger* svrScriptManager::FindTrigger(const std::string& name, uint32_t k) const {
    for (svrScriptTrigger* trigger : triggers)
        if (trigger->GetName() == name && k-- == 0)
            return trigger;
    return nullptr;
}

// Stores the flag and the shots, then the conditions, which have no names and are matched by
// position. If fewer are stored than loaded, the surplus loaded ones keep their fresh state.
void svrScriptTrigger::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, enabled);
    kaStream::Serialize(stream, shots);
    uint32_t count = conditions.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsReading() && count != conditions.GetCount()) {
        svrScriptManager::WarnCountMismatch("conditions", count, conditions.GetCount());
        if (count > conditions.GetCount())
            RefuseOutOfStep(stream, "conditions of trigger '" + name + "'", count, conditions.GetCount());
    }
    for (uint32_t i = 0; i < count; ++i)
        conditions[i]->Serialize(stream);
}

// Stores the number of children and then each child in turn, depth first. A plain condition with
// two plain leaves writes 2, 0, 0. The count must be checked before the loop, because a larger one
// would index past the loaded children.
void svrScriptCondition::Serialize(wkIStream& stream) {
    uint32_t count = children.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsReading() && count != children.GetCount()) {
        svrScriptManager::WarnCountMismatch("conditions", count, children.GetCount());
        if (count > children.GetCount())
            RefuseOutOfStep(stream, "conditions", count, children.GetCount());
    }
    for (uint32_t i = 0; i < count; ++i)
        children[i]->Serialize(stream);
}
