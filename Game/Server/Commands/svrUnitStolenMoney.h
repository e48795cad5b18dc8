// The money that the pickpocket and the heist take: a draw between a tenth of the most and the most, never
// more than the victim has and never less than nothing, passed from the target's owner to the thief's.
#pragma once

class kaServerUnit;

// The least share of the most that a theft takes: money / kLeastShare.
inline constexpr float kLeastShare = 10;

// min + (max - min) x (draw of 0 to 9999) / 10000; min when max is not above it.
float DrawAmount(float min, float max);
// Moves up to `amount` from the target's owner to the thief's owner; nothing when either is missing.
void StealMoney(const kaServerUnit& thief, const kaServerUnit& target, float amount);
