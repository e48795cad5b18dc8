// Healing step by step up to the template's hit points, and the cures of poison, disease and the
// burning touch, on the shipped medic and influences.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitDetoxCommand.h"
#include "Game/Server/Commands/svrUnitDivineHealCommand.h"
#include "Game/Server/Commands/svrUnitHealCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// The medic starts six cells from its patient, so a heal normally begins with a walk. Both units
// are placed by member initialisers, which run after the base fixture has been constructed.
class Healing : public CommandTest {
protected:
    kaServerUnit& medic = Place("Medic", *good, {60, 70});
    kaServerUnit& patient = Place("Soldier", *good, {66, 70});

    void Heal(float amount, float intervalMs) {
        medic.QueueCommand(
            std::make_unique<svrUnitHealCommand>(medic, patient.GetId(), "Heal", amount, intervalMs));
    }
    // The hit points that every player heard for the patient, in order.
    std::vector<float> HeardHitPoints() const {
        std::vector<float> heard;
        for (const kaNetPacket& sent : good->Of(PackUnitAttribute)) {
            kaNetPacket packet = AsReceived(sent);
            // Reading moves through the packet, so the order counts: unit id, then attribute, then
            // value. Attribute 0 is the hit points, and other attributes are skipped.
            if (packet.ReadU32() == patient.GetId() && packet.ReadU8() == 0)
                heard.push_back(packet.ReadFloat());
        }
        return heard;
    }
};

TEST_F(Healing, AHealerWalksUpAndHealsNoFasterThanItsIntervalUpToFullHealth) {
    patient.SetHealth(50.2f);
    Heal(20, 1000);
    std::vector<uint32_t> pulses;
    float last = patient.GetHealth();
    ASSERT_TRUE(TickUntil([&] {
        // A pulse is recognised by a change of health between two ticks, so the last value must be
        // updated on every call.
        if (patient.GetHealth() != last)
            pulses.push_back(server->GetGameTimeMs());
        last = patient.GetHealth();
        return medic.GetCommandCount() == 0;
    }));
    EXPECT_FLOAT_EQ(patient.GetHealth(), 100);
    // The third pulse would reach 110.2 but is cut to the template's 100, which also ends the
    // order.
    EXPECT_EQ(pulses.size(), 3u); // 70.2, 90.2, 100
    for (size_t i = 1; i < pulses.size(); ++i)
        EXPECT_GT(pulses[i] - pulses[i - 1], 1000u);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was heard.
    ASSERT_FALSE(HeardHitPoints().empty());
    EXPECT_FLOAT_EQ(HeardHitPoints().back(), 100);
    EXPECT_EQ(medic.GetState(), StateIdle);
    EXPECT_EQ(Count(*good, PackAbilityEffectStart), 1u);
    EXPECT_GE(Count(*good, PackAbilityEffectStop), 1u);
}

TEST_F(Healing, APulseWithinTheSameWholeNumberIsNotAnnounced) {
    // The medic is put beside its patient, so no walk comes before the first pulse.
    medic.SetCellPoint({65, 70});
    patient.SetHealth(50.2f);
    Heal(0.5f, 0);
    // Waiting ends with the first pulse: 50.2 becomes 50.7, and both have the whole number 50, so
    // no packet may follow.
    ASSERT_TRUE(TickUntil([&] { return patient.GetHealth() > 50.2f; }, 20));
    EXPECT_FLOAT_EQ(patient.GetHealth(), 50.7f);
    EXPECT_TRUE(HeardHitPoints().empty());
}

TEST_F(Healing, AHealEndsQuietlyWhenItsTargetDisappears) {
    patient.SetHealth(10);
    Heal(1, 1000);
    // The target must vanish during the healing itself, not during the approach.
    ASSERT_TRUE(TickUntil([&] { return medic.GetState() == StateHealing; }));
    // Clears the packets of the start, so that the single stop counted below belongs to the
    // disappearance.
    good->Forget();
    server->RemoveUnit(static_cast<int32_t>(patient.GetId()), false);
    Tick();
    EXPECT_EQ(medic.GetCommandCount(), 0u);
    EXPECT_EQ(medic.GetState(), StateIdle);
    EXPECT_EQ(Count(*good, PackAbilityEffectStop), 1u);
    EXPECT_TRUE(good->Messages().empty());
}

// Under the name "Detox" only poison goes; under any other only disease, whose lost strength is
// announced again.
TEST_F(Healing, DetoxTakesPoisonAndTheCureDisease) {
    // The flags tell what the soldier still suffers from after the cure.
    struct Case {
        const char* ability;
        bool poisoned, diseased;
    };
    for (const Case& c : {Case{"Detox", false, true}, Case{"CureDisease", true, false}}) {
        SCOPED_TRACE(c.ability);
        kaServerUnit& sick = Place("Soldier", *good, {61, 74});
        Inflict(sick, "Poison");
        Inflict(sick, "Disease");
        // The influences may have announced themselves, so only packets of the cure are counted.
        good->Forget();
        medic.QueueCommand(std::make_unique<svrUnitDetoxCommand>(medic, sick.GetId(), c.ability));
        // The cure works as soon as it is queued to an idle medic, before any tick; the tick at
        // the end of the round readies the medic for the next.
        EXPECT_EQ(sick.HasInfluence("Poison"), c.poisoned);
        EXPECT_EQ(sick.HasInfluence("Disease"), c.diseased);
        EXPECT_EQ(Count(*good, PackAbilityEffectStart), 1u);
        Tick();
    }
}

TEST_F(Healing, DivineHealTakesOnlyTheBurningTouch) {
    medic.QueueCommand(std::make_unique<svrUnitDivineHealCommand>(medic, patient.GetId(), "DivineHeal"));
    // Without a burning touch there is nothing to take, so no effect starts.
    EXPECT_EQ(Count(*good, PackAbilityEffectStart), 0u);
    Tick(2);
    Inflict(patient, "BurningTouch");
    good->Forget();
    medic.QueueCommand(std::make_unique<svrUnitDivineHealCommand>(medic, patient.GetId(), "DivineHeal"));
    EXPECT_FALSE(patient.HasInfluence("BurningTouch"));
    EXPECT_EQ(Count(*good, PackAbilityEffectStart), 1u);
    const std::vector<kaNetPacket> states = good->Of(PackInfluenceState);
    ASSERT_FALSE(states.empty());
    // The last state packet is the one for the removal: unit id, influence, then 0 for off.
    kaNetPacket off = AsReceived(states.back());
    EXPECT_EQ(off.ReadU32(), patient.GetId());
    EXPECT_EQ(off.ReadU8(), 1u); // the burning touch
    EXPECT_EQ(off.ReadU8(), 0u);
}

} // namespace
} // namespace Tests
