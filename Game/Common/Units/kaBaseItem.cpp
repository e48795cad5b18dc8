/*
 * Tracks one item's uses and the running effect of its latest use. Use restarts the effect, Tick
 * runs it out, and the returned count tells the carrier when to drop the item.
 */
#include "Game/Common/Units/kaBaseItem.h"

#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"

kaBaseItem::kaBaseItem(const kaItemTemplate& itemTemplate)
    : itemTemplate(&itemTemplate), templateId(itemTemplate.id),
      usesLeft(itemTemplate.passive ? 0 : itemTemplate.useTimes) {}

uint32_t kaBaseItem::Use(float duration) {
    // Written as a negation so that NaN also falls back to the template's delay.
    if (!(duration > 0))
        duration = itemTemplate->useDelay;
    --usesLeft;
    effectTimeLeft = duration;
    effectOver = false;
    return usesLeft;
}

void kaBaseItem::Tick(float dt) {
    if (effectOver)
        return;
    effectTimeLeft -= dt;
    if (effectTimeLeft < 0)
        effectOver = true;
}

void kaBaseItem::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, templateId);
    kaStream::Serialize(stream, effectTimeLeft);
    kaStream::Serialize(stream, effectOver);
    kaStream::Serialize(stream, usesLeft);
}
