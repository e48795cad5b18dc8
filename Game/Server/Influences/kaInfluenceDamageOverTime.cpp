/*
 * Keeps two countdowns, one for the whole influence and one to the next harm. Apply starts the
 * first, and Update advances both, then ends the influence, harms the unit or just passes on to
 * the base class. Derived classes hook into the end through OnExpired.
 */
#include "Game/Server/Influences/kaInfluenceDamageOverTime.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

kaInfluenceDamageOverTime::kaInfluenceDamageOverTime(svrServer* server, const Xml::Element& element)
    : kaInfluenceItem(server, element), amount(kaInfluenceEffects::Number(element, "amount")),
      duration(kaInfluenceEffects::Number(element, "duration")),
      timeInterval(kaInfluenceEffects::Number(element, "timeinterval")) {
    intervalRemaining = timeInterval;
}

// Takes the full timeInterval rather than the prototype's intervalRemaining; remaining stays 0
// until Apply sets it.
kaInfluenceDamageOverTime::kaInfluenceDamageOverTime(const kaInfluenceDamageOverTime& prototype)
    : kaInfluenceItem(prototype), amount(prototype.amount), duration(prototype.duration),
      intervalRemaining(prototype.timeInterval), timeInterval(prototype.timeInterval) {}

bool kaInfluenceDamageOverTime::Apply(kaServerUnit* target, bool /*isPermanent*/) {
    if (!target)
        return false;
    remaining = duration;
    return kaInfluenceItem::Apply(target, false);
}

bool kaInfluenceDamageOverTime::Update() {
    if (!applied)
        return true;
    using kaInfluenceEffects::Countdown;
    const Countdown countdown = kaInfluenceEffects::CountDown(remaining, intervalRemaining, timeInterval,
                                                              kaInfluenceEffects::GameStep(*server));
    // Applied is cleared before OnExpired, so code that checks it later sees an influence already
    // ended. This branch does no harm.
    if (countdown == Countdown::Over) {
        applied = false;
        OnExpired();
        return false;
    }
    // Harm runs only when an interval is over. If it kills the unit, the influence ends without
    // OnExpired.
    if (countdown == Countdown::IntervalOver && !Harm(*unit)) {
        applied = false;
        return false;
    }
    return kaInfluenceItem::Update();
}

bool kaInfluenceDamageOverTime::Harm(kaServerUnit& target) {
    // With 12 hit points and an amount of 5, two harms leave 7 and then 2; the third would give
    // -3, so it kills and no hit points are set or reported.
    const float value = target.GetHealth() - amount;
    if (value <= 0) {
        kaInfluenceEffects::Kill(target);
        return false;
    }
    target.SetHealth(value);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::HitPoints, value);
    return true;
}

void kaInfluenceDamageOverTime::Serialize(wkIStream& stream) {
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, amount);
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
    kaStream::Serialize(stream, intervalRemaining);
    kaStream::Serialize(stream, timeInterval);
}
