// The abilities that work on their user, its player or one victim while their active time runs, and
// finish or undo their work when it ends: prayer, the spotter's scope, a seer's sight, the assassin's
// silent attack, the great prayer and the summoning of imps.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Server/Abilities/svrUnitSelfAbilities.h"

// The user gains "spirit" every "time" seconds while it stands, walks, runs or prays; in any other state
// the gain waits and comes in the first tick back. An idle user kneels to pray.
class svrUnitPraySwearAbility final : public svrUnitAbilityKind<svrUnitPraySwearAbility, 38> {
public:
    svrUnitPraySwearAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // The base record, then the time since the last gain.
    void Serialize(wkIStream& stream) override;
    bool Start() override;
    void Update(float dt) override;
    void Stop() override;

    float spirit = 1;
    float time = 5;    // seconds between gains
    float elapsed = 0; // seconds since the last gain

private:
    bool MayGain() const;
};

class svrUnitScopeAbility final : public svrUnitAbilityKind<svrUnitScopeAbility, 7, svrUnitScopeKind> {
public:
    using svrUnitAbilityKind::svrUnitAbilityKind;
    bool Start() override;
};

// The server changes nothing: the clients show what the seer sees.
class svrUnitSightAbility final : public svrUnitAbilityKind<svrUnitSightAbility, 3> {
public:
    using svrUnitAbilityKind::svrUnitAbilityKind;
    bool Start() override { return StartAndShow(); }
    void Stop() override { StopShowing(); }
};

// The assassin marks a victim within "range" cells and kills it when the time runs out; a comrade of the
// victim near the assassin then sees it, and the assassin loses its camouflage.
class svrUnitSilentAttackAbility final : public svrUnitAbilityKind<svrUnitSilentAttackAbility, 30> {
public:
    svrUnitSilentAttackAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // The base record only; reading takes the victim from its target id.
    void Serialize(wkIStream& stream) override;
    bool Start() override;
    void Stop() override;

    static constexpr uint32_t kNoVictim = 0xFFFFFFFFu;

    float range = 5; // cells
    uint32_t victimId = kNoVictim;

private:
    // No unit of the victim's side but the victim stands within twice the range of the assassin.
    bool IsUnseen(const kaServerUnit& victim) const;
};

// At the end a good user's player's units with spirit gain "spirit_or_money" spirit; any other user's
// player gains that much money.
class svrUnitSuperPrayerAbility final : public svrUnitAbilityKind<svrUnitSuperPrayerAbility, 26> {
public:
    svrUnitSuperPrayerAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;
    void Stop() override;

    float spiritOrMoney = 5;
};

// "impnum" imps of the user's player appear on free cells within 10 cells of it; those still alive
// vanish at the end.
class svrUnitSwarmAbility final : public svrUnitAbilityKind<svrUnitSwarmAbility, 29> {
public:
    svrUnitSwarmAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // The base record, then the imps' ids.
    void Serialize(wkIStream& stream) override;
    bool Start() override;
    void Stop() override;

    int impnum = 5;
    kaArray<uint32_t> spawned;

private:
    // A free cell around the user, or false after as many draws as the area has cells.
    bool DrawFreeCell(UnitCell& cell) const;
};
