// The steps that the influence kinds share: reading a number of their template, the length of the
// current game update, the report of a changed value to every client, and the death of a unit whose hit
// points an influence took away.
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
// PackUnitAttribute for the unit to every player.
void Report(const svrServer& server, const kaServerUnit& unit, UnitAttribute kind, double value);
// The script manager hears of the death; the unit goes in a later update, with no killer.
void Kill(kaServerUnit& unit);

} // namespace kaInfluenceEffects
