// Build a turret on a cell next to the builder: the turret stands at once, under construction, and the
// builder waits beside it (its container id is the turret meanwhile) until the time is up.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class kaUnitTemplate;

class svrUnitMountTurretCommand final : public svrUnitBaseCommand {
public:
    // `price` in money, `time` in seconds of construction.
    svrUnitMountTurretCommand(kaServerUnit& builder, UnitCell cell, float price, float time,
                              std::string abilityName, std::string turretTemplateName);
    svrUnitMountTurretCommand() = default;
    // An interrupted construction is told to everyone and to the owner.
    ~svrUnitMountTurretCommand() override;

    UnitCommandType GetType() const override { return UnitCommandType::MountTurret; }
    // False, with a message, when nothing is built.
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;

private:
    // Half-size of the turret in cells on each axis, from its template's size.
    static UnitCell TurretReach(const kaUnitTemplate& turret);
    bool IsCellFree(UnitCell reach) const;
    bool IsAreaTaken(UnitCell reach) const;
    void Build(const kaUnitTemplate& turret, UnitCell reach);
    void PlaceBuilderBeside(UnitCell reach);
    void Finish();

    UnitCell cell;
    float price = 0;         // money
    float timeRemaining = 0; // seconds
    bool finished = false;
    uint32_t turretId = kNoUnit;
    std::string abilityName;
    std::string turretTemplateName;
};
