/*
 * Halts the unit and sets it listening when applied, then counts game time down in Update and at
 * the end halts it again and sets it idle. Until Apply has succeeded, Update returns early,
 * because there is no unit to act on. A step of 0 in a paused game leaves the time as it is.
 */
#include "Game/Server/Influences/kaInfluenceListen.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// The stop flag of a unit that halts of its own accord.
constexpr uint32_t kStopFlag = 1;

} // namespace

kaInfluenceListen::kaInfluenceListen(svrServer* server, const Xml::Element& element)
    : kaInfluenceItem(server, element), amount(kaInfluenceEffects::Number(element, "amount")),
      duration(kaInfluenceEffects::Number(element, "duration")) {}

// The time left is not copied from the prototype; Apply sets it.
kaInfluenceListen::kaInfluenceListen(const kaInfluenceListen& prototype)
    : kaInfluenceItem(prototype), amount(prototype.amount), duration(prototype.duration),
      savedState(prototype.savedState) {}

std::unique_ptr<kaInfluenceItem> kaInfluenceListen::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceListen::Apply(kaServerUnit* target, bool isPermanent) {
    if (!target)
        return false;
    remaining = duration;
    // Read before the next two calls, since SetState replaces it.
    savedState = target->GetState();
    target->StopMoving(kStopFlag, false);
    target->SetState(StateListening);
    return kaInfluenceItem::Apply(target, isPermanent);
}

bool kaInfluenceListen::Update() {
    if (!applied)
        return true;
    remaining -= kaInfluenceEffects::GameStep(*server);
    // Ends only below 0: with a duration of 3 and steps of 1 the third update leaves exactly 0 and
    // goes on, and the fourth ends it.
    if (remaining < 0) {
        unit->StopMoving(kStopFlag, false);
        unit->SetState(StateIdle);
        applied = false;
        return false;
    }
    return kaInfluenceItem::Update();
}

void kaInfluenceListen::Serialize(wkIStream& stream) {
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, amount);
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
    kaStream::Serialize(stream, savedState);
}
