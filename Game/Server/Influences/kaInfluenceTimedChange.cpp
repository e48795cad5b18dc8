/*
 * Runs the clock for influences that change one value and change it back. Apply sets the time and
 * calls the derived class's Change; Update counts down and calls ChangeBack once the time is used
 * up.
 */
#include "Game/Server/Influences/kaInfluenceTimedChange.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"

kaInfluenceTimedChange::kaInfluenceTimedChange(svrServer* server, const Xml::Element& element)
    : kaInfluenceItem(server, element), amount(kaInfluenceEffects::Number(element, "amount")),
      duration(kaInfluenceEffects::Number(element, "duration")) {}

kaInfluenceTimedChange::kaInfluenceTimedChange(const kaInfluenceTimedChange& prototype)
    : kaInfluenceItem(prototype), amount(prototype.amount), duration(prototype.duration) {}

bool kaInfluenceTimedChange::Apply(kaServerUnit* target, bool isPermanent) {
    if (!target)
        return false;
    remaining = duration;
    Change(*target);
    return kaInfluenceItem::Apply(target, isPermanent);
}

bool kaInfluenceTimedChange::Update() {
    if (!applied)
        return true;
    if (!permanent)
        remaining -= kaInfluenceEffects::GameStep(*server);
    // The time must fall below 0, not just reach it: with a duration of 1 and steps of 0.5 the
    // change ends at the third update. A permanent influence keeps its full duration here.
    if (remaining < 0) {
        ChangeBack(*unit);
        applied = false;
        return false;
    }
    return kaInfluenceItem::Update();
}

void kaInfluenceTimedChange::Serialize(wkIStream& stream) {
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, amount);
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
}
