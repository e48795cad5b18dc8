/*
 * Carries out what each angel does for its player, either on arrival or on departure. The guardian
 * and the messenger act on the units around them in Start, before the base timers and the effect
 * message begin. Harvest, water and worship only show themselves in Start and do their work in
 * Reward, which the shared Stop calls while the owner is still set, just before it ends the angel.
 */
#include "Game/Server/Abilities/svrUnitAngelAbilities.h"

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace svrAbilityUnits;

namespace {

// A neutral unit whose spirit the messenger lifts above this is drawn to the angel's player.
constexpr float kDrawnSpirit = 60;

} // namespace

svrUnitAngelGuardianAbility::svrUnitAngelGuardianAbility(wkServerAbilitiesManager* manager,
                                                         const Xml::Element& ability)
    : svrUnitAngelAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

bool svrUnitAngelGuardianAbility::Start() {
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // Containers are skipped, not opened, so units inside a building or vehicle get no
        // influence, unlike with the messenger.
        if (!IsContainer(unit) && unit.GetOwner() == owner->GetOwner() && !IsUntouchable(unit))
            ApplyOwnInfluence(unit);
    });
    return StartAndShow();
}

svrUnitAngelMessengerAbility::svrUnitAngelMessengerAbility(wkServerAbilitiesManager* manager,
                                                           const Xml::Element& ability)
    : svrUnitAngelAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}, {"spirit", spirit}});
}

bool svrUnitAngelMessengerAbility::Start() {
    const uint8_t player = owner->GetOwner();
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // Passes on the units that the blessing is meant for, so that those inside a container are
        // reached through it.
        ForOccupants(unit, [&](kaServerUnit& blessed) {
            if (TemplateSpirit(blessed) == 0)
                return;
            const float lifted = blessed.GetSpirit() + spirit;
            // The limit itself is not enough: with a gain of 10, a neutral unit at 50 reaches 60
            // and is not drawn, while one at 51 reaches 61 and is.
            if (blessed.GetSide() == SideNeutral && lifted > kDrawnSpirit)
                blessed.SetRecruiter(player);
            // ChangeSpirit takes the new value, not the difference. The attribute is then read
            // back from the unit, so players are told what it really holds after the change.
            blessed.ChangeSpirit(lifted, player);
            SendAttribute(blessed, UnitAttribute::Spirit, blessed.GetSpirit());
        });
    });
    return StartAndShow();
}

svrUnitAngelHarvestAbility::svrUnitAngelHarvestAbility(wkServerAbilitiesManager* manager,
                                                       const Xml::Element& ability)
    : svrUnitAngelAbilityKind(manager, ability) {
    ReadParameters(ability, {{"money", money}});
}

void svrUnitAngelHarvestAbility::Reward() {
    // The angel's player may no longer be found; the reward is then dropped and the angel still
    // ends.
    if (svrPlayer* player = owner->FindOwner())
        player->SetMoney(player->GetMoney() + money);
}

svrUnitAngelWaterAbility::svrUnitAngelWaterAbility(wkServerAbilitiesManager* manager,
                                                   const Xml::Element& ability)
    : svrUnitAngelAbilityKind(manager, ability) {
    ReadParameters(ability, {{"food", food}});
}

void svrUnitAngelWaterAbility::Reward() {
    if (svrPlayer* player = owner->FindOwner())
        player->SetFood(player->GetFood() + food);
}

svrUnitAngelWorshipAbility::svrUnitAngelWorshipAbility(wkServerAbilitiesManager* manager,
                                                       const Xml::Element& ability)
    : svrUnitAngelAbilityKind(manager, ability) {
    ReadParameters(ability, {{"spirit", spirit}});
}

void svrUnitAngelWorshipAbility::Reward() {
    // Walks all units of the server, so distance does not matter. The owner is compared, not the
    // side, so allies gain nothing.
    for (const auto& [id, unit] : Server().GetUnits())
        if (unit->GetOwner() == owner->GetOwner() && TemplateSpirit(*unit) > 0)
            ChangeSpiritBy(*unit, spirit);
}
