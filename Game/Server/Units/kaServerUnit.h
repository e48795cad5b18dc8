// The server's unit: the base unit plus what the authoritative game keeps of it. The server's registry
// owns every kaServerUnit of a game; commands and abilities keep unit ids and look units up again.
// Its kinds (controllable, civilian, building) answer the operations that differ between them.
#pragma once

#include "Game/Common/Units/kaBaseUnit.h"

#include <cstdint>

// The kinds of server unit, as GetUnitClass answers and the saved game stores them.
enum class ServerUnitClass : uint32_t { Controllable = 1, Civilian = 2, Building = 3 };

class kaServerUnit : public kaBaseUnit {
public:
    using kaBaseUnit::kaBaseUnit;

    virtual ServerUnitClass GetUnitClass() const = 0;
    // Another unit left the game (`quiet`: it is replaced under the same id); commands that follow it
    // end.
    virtual void OnUnitRemoved(int32_t unitId, bool quiet) = 0;
    // Another unit was replaced under the same id; commands that follow it look it up again.
    virtual void OnUnitReplaced(int32_t unitId) = 0;
    // Drops every queued command.
    virtual void ClearCommands() = 0;

    // Set once a kill of the unit was accepted; it dies only once.
    bool IsDying() const { return dying; }
    void SetDying() { dying = true; }

private:
    bool dying = false;
};
