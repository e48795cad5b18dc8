// Go into a unit next to it, or use it: enter an own building or vehicle, pick up a scroll, step through
// a teleport scroll, buy a neutral building, or pay an upgrade as the builder enters. All of it happens
// in the first Update; a successful entry empties the unit's queue.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitEnterCommand final : public svrUnitBaseCommand {
public:
    static constexpr int32_t kNoTemplate = -1;

    // `templateId` of an upgrade or a purchase (kNoTemplate for a plain entry), its `price` in money and
    // the production `time` handed to the building with an upgrade.
    svrUnitEnterCommand(kaServerUnit& unit, uint32_t targetId, int32_t templateId, float price, float time);
    svrUnitEnterCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Enter; }
    bool Update() override;
    void Serialize(wkIStream& stream) override;

    // Puts `occupant` inside `container` and tells everyone.
    static void PutInside(kaServerUnit& occupant, kaServerUnit& container);

private:
    void EnterOwn(kaServerUnit& target);
    void UseScroll(kaServerUnit& scroll);
    void PickUpScroll(kaServerUnit& scroll);
    void EnterContainer(kaServerUnit& target);
    void PayUpgrade(kaServerUnit& target);
    void EnterNeutral(kaServerUnit& target);
    void Buy(kaServerUnit& building);
    // A refused entry: the unit stays where it is.
    void StayOutside();
    void EmptyQueue() const;

    uint32_t targetId = kNoUnit;
    int32_t templateId = kNoTemplate;
    float price = 0; // money
    float time = 0;  // the production time of the upgrade
};
