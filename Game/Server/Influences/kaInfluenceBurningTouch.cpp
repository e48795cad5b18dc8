/*
 * Supplies only the copying; timing and harm come from kaInfluenceDamageOverTime.
 */
#include "Game/Server/Influences/kaInfluenceBurningTouch.h"

std::unique_ptr<kaInfluenceItem> kaInfluenceBurningTouch::Clone() const {
    return CloneAs(*this);
}
