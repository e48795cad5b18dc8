// Let units out of a building or vehicle; the container itself runs it. One named occupant, each one in
// turn (one a tick), or, evacuating, everyone at once and hurt, as when the container dies or is
// abandoned. An occupant that finds no free cell stays inside and is tried again each tick.
//
// A recruiter's or coercer's inside list holds the units it works on, not occupants: only units whose
// container is this unit are let out.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitLeaveCommand final : public svrUnitBaseCommand {
public:
    // `occupantId` kNoUnit lets everyone out; `keepProduction` leaves the container's production of the
    // occupant as it is.
    svrUnitLeaveCommand(kaServerUnit& container, bool evacuate, uint32_t occupantId, bool keepProduction);
    svrUnitLeaveCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Leave; }
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;

private:
    // Share of an occupant's template hit points lost in an evacuation.
    static constexpr float kAirborneHurt = 0.75f;
    static constexpr float kTankHurt = 0.5f;
    static constexpr float kOtherHurt = 0.3f;
    static constexpr float kLeastHealth = 1.0f;

    bool Evacuate();
    bool StartOne();
    bool UpdateOne();
    bool UpdateEach();
    // True when the occupant is out.
    bool LetOutWhenFree(kaServerUnit& occupant);
    // The next unit that is really inside; ids of units that are gone are dropped on the way when the
    // container is a building or a vehicle.
    kaServerUnit* NextOccupant();
    bool IsOccupant(const kaServerUnit& unit) const;
    // False when the occupant is busy and must wait (told to the container's owner).
    bool MayLeave(const kaServerUnit& occupant) const;
    bool IsWaitingToLand() const;
    bool FindExitCell(kaServerUnit& occupant, UnitCell& cell) const;
    bool FindPlacement(kaServerUnit& occupant, UnitCell& cell) const;
    bool IsFreeFor(kaServerUnit& occupant, UnitCell cell, UnitCell reach) const;
    UnitCell OccupantReach(kaServerUnit& occupant) const;
    void LetOut(kaServerUnit& occupant, UnitCell cell);
    void PlaceOutside(kaServerUnit& occupant, UnitCell cell);
    void Hurt(kaServerUnit& occupant, float share) const;
    void AfterExit(kaServerUnit& occupant);
    void SendToRally(kaServerUnit& occupant);
    float EvacuationHurt() const;

    UnitCell reach; // the container's footprint half-sizes plus one
    bool evacuate = false;
    uint32_t occupantId = kNoUnit;
    bool keepProduction = false;
};
