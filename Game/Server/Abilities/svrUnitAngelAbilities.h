// The abilities of angels, the units that a side places on the map from its scrolls for a while: the
// placing starts the angel's one ability, which does its work at once or when its active time runs out,
// and in either case the angel then leaves the game. An angel whose ability has acttime 0 stays until
// it leaves by other means.
#pragma once

#include "Game/Server/Abilities/svrUnitAbilityKind.h"

// What every angel shares: the end. Reward is what the angel leaves behind as it goes.
template <typename Self, uint32_t TypeId>
class svrUnitAngelAbilityKind : public svrUnitAbilityKind<Self, TypeId> {
public:
    void Stop() final {
        if (!this->owner)
            return;
        Reward();
        this->EndAngel();
    }

protected:
    using svrUnitAbilityKind<Self, TypeId>::svrUnitAbilityKind;
    virtual void Reward() {}
};

// Its player's units around it, but those that strikes leave alone, get the influence of its name.
class svrUnitAngelGuardianAbility final : public svrUnitAngelAbilityKind<svrUnitAngelGuardianAbility, 42> {
public:
    svrUnitAngelGuardianAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float area = 10;
};

// Everybody around gains spirit, whatever its side; a neutral one lifted above 60 is drawn to the
// angel's player.
class svrUnitAngelMessengerAbility final : public svrUnitAngelAbilityKind<svrUnitAngelMessengerAbility, 39> {
public:
    svrUnitAngelMessengerAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float area = 50;
    float spirit = 10;
};

// The player gains money as the angel goes.
class svrUnitAngelHarvestAbility final : public svrUnitAngelAbilityKind<svrUnitAngelHarvestAbility, 43> {
public:
    svrUnitAngelHarvestAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override { return StartAndShow(); }

    float money = 0;

protected:
    void Reward() override;
};

// The player gains food as the angel goes.
class svrUnitAngelWaterAbility final : public svrUnitAngelAbilityKind<svrUnitAngelWaterAbility, 40> {
public:
    svrUnitAngelWaterAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override { return StartAndShow(); }

    float food = 0;

protected:
    void Reward() override;
};

// Every unit of the player with spirit, anywhere on the map, gains spirit as the angel goes.
class svrUnitAngelWorshipAbility final : public svrUnitAngelAbilityKind<svrUnitAngelWorshipAbility, 41> {
public:
    svrUnitAngelWorshipAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override { return StartAndShow(); }

    float spirit = 10;

protected:
    void Reward() override;
};
