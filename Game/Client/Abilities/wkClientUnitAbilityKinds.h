// The client ability kinds that change more than the picture of a use: unit states and target links,
// the camouflaged look, the fog reveals of the local player, the fade-in of a mounted turret. Each
// follows what the server's start, stop and state packets announce; the server keeps the rules.
//
// A kind names its type id (of the common type table), which of the packets that find it running count
// as a start, and overrides only the hooks it needs.
#pragma once

#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Common/Units/kaBaseUnit.h"

// The packets that find a kind running and count as a start all the same.
enum class StartsAgain {
    Never,
    OnSync,               // a state packet
    OnSyncAndActiveStart, // a state packet, and a start while the ability is active
};

template <typename Self, uint32_t TypeId, StartsAgain Again = StartsAgain::Never>
class wkClientUnitAbilityKind : public wkClientUnitAbility {
public:
    static constexpr uint32_t kTypeId = TypeId;

    using wkClientUnitAbility::wkClientUnitAbility;
    uint32_t GetTypeId() const override { return TypeId; }
    std::unique_ptr<wkClientUnitAbility> Clone() const override {
        return CloneAs(static_cast<const Self&>(*this));
    }

protected:
    bool OnSync(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override {
        if constexpr (Again != StartsAgain::Never)
            return OnStart(unit, target, cell);
        else
            return wkClientUnitAbility::OnSync(unit, target, cell);
    }
    bool OnStartWhenActive(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override {
        if constexpr (Again == StartsAgain::OnSyncAndActiveStart)
            return OnStart(unit, target, cell);
        else
            return wkClientUnitAbility::OnStartWhenActive(unit, target, cell);
    }
};

// Kinds without hooks of their own: their effects and animation are all they show.
class wkClientUnitAbilityFireball final : public wkClientUnitAbilityKind<wkClientUnitAbilityFireball, 16> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;
};
class wkClientUnitAbilityGodlyStrike final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityGodlyStrike, 18> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;
};
class wkClientUnitAbilityWarCry final : public wkClientUnitAbilityKind<wkClientUnitAbilityWarCry, 23> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;
};
class wkClientUnitAbilityHellPit final : public wkClientUnitAbilityKind<wkClientUnitAbilityHellPit, 24> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;
};

// The user works on its target: it recruits it, and the target stops to listen.
class wkClientUnitAbilityRecruit final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityRecruit, 2, StartsAgain::OnSyncAndActiveStart> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;
    // The unit that the filter lets through, when one does; false only without a map.
    bool FindManualTarget(kaRenderableUnit& unit, uint32_t& targetId) override;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

class wkClientUnitAbilityAffliction final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityAffliction, 28> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;
    bool FindManualTarget(kaRenderableUnit& unit, uint32_t& targetId) override;
};

class wkClientUnitAbilityHeal final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityHeal, 5, StartsAgain::OnSyncAndActiveStart> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// Seen through by its owner (alpha 0.5), hidden from everybody else.
class wkClientUnitAbilityCamouflage final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityCamouflage, 8, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

class wkClientUnitAbilityPickpocket final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityPickpocket, 14, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// Each unit that the area reaches is announced by a start again while active: it turns to the user.
template <typename Self, uint32_t TypeId>
class wkClientUnitAbilityAudience : public wkClientUnitAbilityKind<Self, TypeId> {
    using Base = wkClientUnitAbilityKind<Self, TypeId>;

public:
    using Base::Base;

protected:
    bool OnStartWhenActive(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

class wkClientUnitAbilityCrowdWorship final
    : public wkClientUnitAbilityAudience<wkClientUnitAbilityCrowdWorship, 9> {
public:
    using wkClientUnitAbilityAudience::wkClientUnitAbilityAudience;
};
class wkClientUnitAbilityPerform final : public wkClientUnitAbilityAudience<wkClientUnitAbilityPerform, 11> {
public:
    using wkClientUnitAbilityAudience::wkClientUnitAbilityAudience;
};
class wkClientUnitAbilityDraft final : public wkClientUnitAbilityAudience<wkClientUnitAbilityDraft, 12> {
public:
    using wkClientUnitAbilityAudience::wkClientUnitAbilityAudience;
};

// The model's clips run faster by the speed factor that the server has just sent.
class wkClientUnitAbilityEmergency final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityEmergency, 10, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

class wkClientUnitAbilitySuperPrayer final
    : public wkClientUnitAbilityKind<wkClientUnitAbilitySuperPrayer, 26, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// The stop's cell says how the victim died: (1, 0) in sight of its comrades, which ends the camouflage.
class wkClientUnitAbilitySilentAttack final
    : public wkClientUnitAbilityKind<wkClientUnitAbilitySilentAttack, 30, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

class wkClientUnitAbilityPraySwear final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityPraySwear, 38, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// The sight kinds (wkClientUnitAbilitySight.cpp): what the local player sees while they run.

// The whole map, for the local player.
class wkClientUnitAbilitySight final
    : public wkClientUnitAbilityKind<wkClientUnitAbilitySight, 3, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// The user's far view range, for the local player.
template <typename Self, uint32_t TypeId>
class wkClientUnitAbilityFarView : public wkClientUnitAbilityKind<Self, TypeId, StartsAgain::OnSync> {
    using Base = wkClientUnitAbilityKind<Self, TypeId, StartsAgain::OnSync>;

public:
    using Base::Base;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

class wkClientUnitAbilityFarSight final : public wkClientUnitAbilityFarView<wkClientUnitAbilityFarSight, 36> {
public:
    using wkClientUnitAbilityFarView::wkClientUnitAbilityFarView;
};
class wkClientUnitAbilityFarScope final : public wkClientUnitAbilityFarView<wkClientUnitAbilityFarScope, 45> {
public:
    using wkClientUnitAbilityFarView::wkClientUnitAbilityFarView;
};

// The thief is inside the building it robs: hidden, and its sight is the building's cell. The sight
// moves through the disc and reveal that the unit holds, so that whatever becomes of the thief in
// between, its removal takes away exactly what it holds.
class wkClientUnitAbilityHeist final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityHeist, 15, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// The cell carries the reveal radius in x; a y other than 0 means the gift was not sight, and nothing
// is shown. For the local player one unseen point of the map is revealed while it runs.
class wkClientUnitAbilityIntervention final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityIntervention, 32, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
};

// The builder climbs into the turret, which fades in over the build time that the start's cell gives in
// x (seconds), from nothing to full, while the ability is active.
class wkClientUnitAbilityMountTurret final
    : public wkClientUnitAbilityKind<wkClientUnitAbilityMountTurret, 44, StartsAgain::OnSync> {
public:
    using wkClientUnitAbilityKind::wkClientUnitAbilityKind;

    float MountTurretBuildTime = 0; // seconds
    float MountTurretElapsed = 0;   // seconds
    uint32_t MountTurretUnitId = kaBaseUnit::kNoId;

protected:
    bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) override;
    void OnActiveTick(kaRenderableUnit& unit, float dt) override;
};
