/*
 * Changes the health when applied, then lets Update decide what follows: a boost counts down and
 * is taken back, a periodic change repeats, a single capped heal has nothing left to do. Update
 * and Withdraw both clear the applied flag after TakeBack, so the amount comes off once. Apply
 * must run first, since it sets the time left and, through the base, the unit.
 */
#include "Game/Server/Influences/kaInfluenceHitPoints.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

#include <algorithm>

kaInfluenceHitPoints::kaInfluenceHitPoints(svrServer* server, const Xml::Element& element)
    : kaInfluenceItem(server, element), amount(kaInfluenceEffects::Number(element, "amount")),
      duration(kaInfluenceEffects::Number(element, "duration")),
      timeInterval(kaInfluenceEffects::Number(element, "timeinterval")),
      limitMax(element.Attr<int>("limitmax") != 0) {
    intervalRemaining = timeInterval;
    periodic = timeInterval != 0;
}

// The interval starts in full whatever the prototype has counted, and the time left stays 0 until
// Apply sets it.
kaInfluenceHitPoints::kaInfluenceHitPoints(const kaInfluenceHitPoints& prototype)
    : kaInfluenceItem(prototype), amount(prototype.amount), duration(prototype.duration),
      timeInterval(prototype.timeInterval), intervalRemaining(prototype.timeInterval),
      limitMax(prototype.limitMax), periodic(prototype.periodic) {}

std::unique_ptr<kaInfluenceItem> kaInfluenceHitPoints::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceHitPoints::Apply(kaServerUnit* target, bool isPermanent) {
    if (!target)
        return false;
    remaining = duration;
    const float maximum = target->GetTemplate()->hitPoints;
    float value = target->GetHealth() + amount;
    if (limitMax) {
        // Tested before any change, so a refusal leaves the health alone and skips the base Apply
        // with its unit, display and children. Below the maximum the gain is cut: 90 plus 30 with
        // a maximum of 100 gives 100.
        if (target->GetHealth() >= maximum) {
            if (svrPlayer* owner = server->FindPlayer(target->GetOwner()))
                owner->Tell(MessageId::FullHealth);
            return false;
        }
        value = std::min(value, maximum);
    }
    target->SetHealth(value);
    kaInfluenceEffects::Report(*server, *target, UnitAttribute::HitPoints, value);
    return kaInfluenceItem::Apply(target, isPermanent);
}

bool kaInfluenceHitPoints::Update() {
    if (!applied)
        return true;
    const float step = kaInfluenceEffects::GameStep(*server);
    // A permanent influence does not use up its duration, but the interval below still counts for
    // it.
    if (!permanent)
        remaining -= step;
    if (remaining < 0 && IsBoost()) {
        TakeBack(*unit);
        // Cleared so that a Withdraw after the end does not take the amount back again: a boost of
        // 50 ending at 120 hit points leaves 70, and a second time would leave 20.
        applied = false;
        return false;
    }
    if (periodic) {
        intervalRemaining -= step;
        if (intervalRemaining < 0 && !ChangePeriodically(*unit)) {
            applied = false;
            return false;
        }
    }
    return kaInfluenceItem::Update();
}

bool kaInfluenceHitPoints::ChangePeriodically(kaServerUnit& target) {
    intervalRemaining = timeInterval;
    float value = target.GetHealth() + amount;
    // A deadly change is not written to the unit: with 3 hit points and an amount of -5 its health
    // stays 3 when the kill is scheduled.
    if (value <= 0) {
        kaInfluenceEffects::Kill(target);
        return false;
    }
    if (limitMax)
        value = std::min(value, target.GetTemplate()->hitPoints);
    target.SetHealth(value);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::HitPoints, value);
    return true;
}

void kaInfluenceHitPoints::TakeBack(kaServerUnit& target) {
    // Damage taken during the boost can make this deadly: 100 raised by 50 and then hit down to 30
    // gives -20, and the unit dies.
    const float health = target.GetHealth() - amount;
    target.SetHealth(health);
    if (health <= 0)
        kaInfluenceEffects::Kill(target);
    else
        kaInfluenceEffects::Report(*server, target, UnitAttribute::HitPoints, health);
}

// The unit goes on without the boost; taken back here rather than when the influence is deleted, which
// also happens while the unit itself is destroyed or its record was only half read.
void kaInfluenceHitPoints::Withdraw() {
    if (applied && unit && IsBoost())
        TakeBack(*unit);
    applied = false;
    kaInfluenceItem::Withdraw();
}

void kaInfluenceHitPoints::Serialize(wkIStream& stream) {
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, amount);
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
    kaStream::Serialize(stream, timeInterval);
    kaStream::Serialize(stream, intervalRemaining);
    kaStream::Serialize(stream, limitMax);
    kaStream::Serialize(stream, periodic);
}
