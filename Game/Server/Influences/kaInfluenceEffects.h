// The steps that the influence kinds share: reading a number of their template, the length of the
// current game update, the countdown of a duration beaten by an interval, the report of a changed value to
// every client, and the death of a unit whose hit points an influence took away.
#pragma once

#include "Game/Server/Core/svrMessageBuilders.h"

class kaServerUnit;
class svrServer;

namespace Xml {
class Element;
}

namespace kaInfluenceEffects {

// The attribute read as a double and kept as a float; 0 when it is missing or no number.
float Number(const Xml::Element& element, const char* attribute);

// Seconds of game time in the current update: 0 while the game is paused.
float GameStep(const svrServer& server);
// How a countdown stands after an update.
enum class Countdown {
    Running,
    IntervalOver, // the interval ran out and starts again in full; time is left
    Over,         // the time left ran out
};
// Takes `step` seconds off the time left and the time to the next interval. Over wins when both run out
// in the same update, and leaves the interval as it is.
Countdown CountDown(float& remaining, float& intervalRemaining, float timeInterval, float step);

// PackUnitAttribute for the unit to every player.
void Report(const svrServer& server, const kaServerUnit& unit, UnitAttribute kind, double value);
// The script manager hears of the death; the unit goes in a later update, with no killer.
void Kill(kaServerUnit& unit);

} // namespace kaInfluenceEffects
