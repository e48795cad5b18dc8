// Walk back and forth between two cells. Each arrival turns the patrol round, and after half a second it
// sets off on the next leg; a leg that cannot be planned is tried again every half second. Every two
// seconds the unit looks for an enemy within its reach, and a fight replaces the patrol.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <array>

class svrUnitPatrolCommand final : public svrUnitBaseCommand {
public:
    // A second cell of (-1, -1) patrols between `first` and where the unit stands.
    svrUnitPatrolCommand(kaServerUnit& unit, UnitCell first, UnitCell second);
    svrUnitPatrolCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Patrol; }
    bool Start() override;
    bool Update() override;
    void OnEvent(UnitCommandEvent event, uint32_t argument) override;
    void Serialize(wkIStream& stream) override;

private:
    // Seconds at each end of a leg.
    static constexpr float kTurnSeconds = 0.5f;
    // Failed plans in a row after which the patrol gives up.
    static constexpr uint32_t kMaxTurnRetries = 15;
    // Squared cells within which a melee unit engages.
    static constexpr float kMeleeRadius2 = 225.0f;

    // Game ms between two looks around.
    static constexpr uint32_t kScanMs = 2000;

    // False when the patrol gave up.
    bool Turn();
    // True when an enemy was found and the fight queued.
    bool ScanForEnemy();
    bool IsEnemyInReach(const kaServerUnit& other) const;

    std::array<UnitCell, 2> points{};
    uint32_t goal = 0; // index into points of the cell walked to
    bool halted = false;
    uint32_t lastScan = 0; // game ms
    uint32_t sectorColumns = 0, sectorRows = 0;
    float attackRadius2 = 0; // squared cells
    bool turnPending = false;
    float turnWait = 0; // seconds
    uint32_t turnRetries = 0;
};
