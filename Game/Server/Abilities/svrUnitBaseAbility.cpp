/*
 * Runs the life of an ability: StartTimers sets the state and both timers, Tick counts them down
 * and calls Update and Stop, and SendState reports the result to the players. The state and the
 * two remaining times drive all of this. The target is held as a pointer together with its id, so
 * that a unit that leaves or is replaced can be matched by id. Saving writes units as ids, and
 * loading turns them back into pointers.
 */
#include "Game/Server/Abilities/svrUnitBaseAbility.h"

#include "Engine/Api/wkIStream.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kUnknownUnitText =
    "Cannot find unit, maybe savegame file or other game data is invalid";
constexpr int32_t kNoUnit = -1;

int32_t IdOf(const kaServerUnit* unit) {
    return unit ? static_cast<int32_t>(unit->GetId()) : kNoUnit;
}

NetPoint ToNet(UnitCell cell) {
    return {cell.x, cell.y};
}

template <typename T>
bool ReadChildValue(const Xml::Element& element, const char* child, T& out) {
    const auto value = element.Child(child).Get<double>("value");
    if (!value)
        return false;
    out = static_cast<T>(*value);
    return true;
}

// The unit of a saved id; -1 is none, an id the server does not know ends the reading.
kaServerUnit* ResolveSaved(wkIStream& stream, int32_t id) {
    if (id == kNoUnit)
        return nullptr;
    // With no current server the id counts as unknown, and loading ends with the same report and
    // exception.
    svrServer* server = CurrentServer();
    kaServerUnit* unit = server ? server->GetUnit(id) : nullptr;
    if (!unit) {
        stream.ReportError(kUnknownUnitText);
        throw wkStreamExceptionReport();
    }
    return unit;
}

} // namespace

bool ReadChildValueFloat(const Xml::Element& element, const char* child, float& out) {
    return ReadChildValue(element, child, out);
}

bool ReadChildValueInt(const Xml::Element& element, const char* child, int& out) {
    const auto value = element.Child(child).Get<int>("value");
    if (!value)
        return false;
    out = *value;
    return true;
}

// The base class is built first, so acttime is already read when permanent is derived from it.
svrUnitBaseAbility::svrUnitBaseAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : wkCommonUnitAbility(ability), permanent(acttime == 0), manager(manager) {}

svrUnitBaseAbility::~svrUnitBaseAbility() = default;

bool svrUnitBaseAbility::FindTarget(wkIMap& /*map*/, kaServerUnit& /*owner*/, kaServerUnit*& /*target*/,
                                    UnitCell& /*cell*/) {
    return false;
}

bool svrUnitBaseAbility::Start() {
    StartTimers();
    return true;
}

void svrUnitBaseAbility::StartTimers() {
    // A permanent ability begins as over, not active; the first Tick makes it active. Until then
    // SendState relies on the permanent flag to report it as running.
    if (acttime == 0) {
        permanent = true;
        state = static_cast<uint32_t>(AbilityState::ActiveTimeOver);
    } else {
        state = static_cast<uint32_t>(AbilityState::Active);
    }
    cooldownLeft = cooltime;
    activeLeft = acttime;
    g_scriptManager.OnAbilityUsed(IdOf(owner), name);
}

// Both timers run from the start of the use, not one after the other. With acttime 1, cooltime 2
// and ticks of 0.25, the fifth tick calls Stop and the ninth makes the ability ready. With
// cooltime 0.5 the fifth tick does both.
void svrUnitBaseAbility::Tick(float dt) {
    if (IsReady())
        return;
    // The state stays active here, so the ready branch below is never taken for a permanent
    // ability, even with its cooldown used up.
    if (permanent) {
        state = static_cast<uint32_t>(AbilityState::Active);
        Update(dt);
    } else if (activeLeft > 0) {
        activeLeft -= dt;
        Update(dt);
    } else if (state != static_cast<uint32_t>(AbilityState::ActiveTimeOver)) {
        // Stop runs before the state changes, so a kind's Stop still sees itself as active.
        if (IsActive())
            Stop();
        state = static_cast<uint32_t>(AbilityState::ActiveTimeOver);
    }
    if (cooldownLeft > 0)
        cooldownLeft -= dt;
    else if (!IsActive())
        state = static_cast<uint32_t>(AbilityState::Ready);
}

// Only the effect is ended; the state and the timers stay as they are.
void svrUnitBaseAbility::StopIfActive() {
    if (IsActive())
        Stop();
}

void svrUnitBaseAbility::SetTargetUnit(kaServerUnit* unit) {
    targetUnit = unit;
    targetUnitId = IdOf(unit);
}

void svrUnitBaseAbility::RebindTarget(int32_t unitId, bool resolve) {
    // The comparison uses the stored id and does not touch the old unit, which may already be
    // gone.
    if (!targetUnit || targetUnitId != unitId)
        return;
    svrServer* server = owner ? &owner->GetServer() : CurrentServer();
    // A failed lookup drops the target just as resolve false does: the pointer becomes null and
    // the id -1.
    SetTargetUnit(resolve && server ? server->GetUnit(unitId) : nullptr);
}

void svrUnitBaseAbility::SendState() {
    // A continuous ability also counts as running while its owner performs a command, whatever its
    // state. When running and over both hold, the running packet with target and cell is sent; the
    // other carries no target.
    const bool running = IsActive() ||
                         (state == static_cast<uint32_t>(AbilityState::ActiveTimeOver) && permanent) ||
                         (continuous && owner && owner->IsPerformingCommand());
    const bool over = state == static_cast<uint32_t>(AbilityState::ActiveTimeOver);
    if (!owner || (!running && !over))
        return;
    kaNetPacket packet;
    if (running)
        BuildPackAbilityState(packet, IdOf(owner), name, IdOf(targetUnit), ToNet(targetCell), activeLeft,
                              cooldownLeft, value, false);
    else
        BuildPackAbilityState(packet, IdOf(owner), name, kNoUnit, NetPoint::None(), activeLeft, cooldownLeft,
                              value, true);
    owner->GetServer().SendToAll(packet);
}

void svrUnitBaseAbility::Serialize(wkIStream& stream) {
    wkCommonUnitAbility::Serialize(stream);
    kaStream::Serialize(stream, targetCell);
    kaStream::Serialize(stream, permanent);
    kaStream::Serialize(stream, targetUnitId);
    // The same calls write and read, so their order is the save format. When writing, these locals
    // hold the current ids; when reading, the stream overwrites them before they are resolved.
    int32_t ownerId = IdOf(owner);
    int32_t targetId = IdOf(targetUnit);
    kaStream::Serialize(stream, ownerId);
    if (stream.IsReading())
        owner = ResolveSaved(stream, ownerId);
    kaStream::Serialize(stream, targetId);
    if (stream.IsReading() && targetId != kNoUnit)
        targetUnit = ResolveSaved(stream, targetId);
}
