// The actions that come last in an ability's approach chain (walk up to the target, stop, act) end
// quietly when the target leaves the game while the user is still on its way.
#include "Game/Server/Commands/svrUnitAfflictionCommand.h"
#include "Game/Server/Commands/svrUnitCoercionCommand.h"
#include "Game/Server/Commands/svrUnitDetoxCommand.h"
#include "Game/Server/Commands/svrUnitDivineHealCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitPickpocketCommand.h"
#include "Game/Server/Commands/svrUnitPossesionCommand.h"
#include "Game/Server/Commands/svrUnitSabotageCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Commands/svrUnitTouchCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tests {
namespace {

using Action = std::function<std::unique_ptr<svrUnitBaseCommand>(kaServerUnit& user, uint32_t target)>;

// Builds the action for commands whose constructor takes nothing beyond the ability's name. The
// lambda keeps the bare pointer, so the name must outlive it, as a string literal does.
template <typename Command>
Action Named(const char* ability) {
    return [ability](kaServerUnit& user, uint32_t target) {
        return std::make_unique<Command>(user, target, ability);
    };
}

class ApproachChain : public CommandTest {};

TEST_F(ApproachChain, AnActionWhoseTargetVanishesOnTheWayEndsQuietly) {
    struct Case {
        const char* user;
        ListeningPlayer* owner;
        Action action;
    };
    // The commands that need a further number or word get a lambda of their own; the rest go
    // through Named.
    const Case cases[] = {
        {"Medic", good, Named<svrUnitDetoxCommand>("Detox")},
        {"Medic", good, Named<svrUnitDivineHealCommand>("DivineHeal")},
        {"Thief", evil,
         [](kaServerUnit& user, uint32_t target) {
             return std::make_unique<svrUnitPickpocketCommand>(user, target, "Pickpocket", 300.0f);
         }},
        {"Saboteur", evil,
         [](kaServerUnit& user, uint32_t target) {
             return std::make_unique<svrUnitSabotageCommand>(user, target, "Sabotage", 400.0f);
         }},
        {"PoisonerWoman", evil,
         [](kaServerUnit& user, uint32_t target) {
             return std::make_unique<svrUnitTouchCommand>(user, target, "Poison", "Poison");
         }},
        {"Overseer", evil, Named<svrUnitCoercionCommand>("Coercion")},
        {"Overseer", evil, Named<svrUnitAfflictionCommand>("Affliction")},
        {"LostSoul", evil, Named<svrUnitPossesionCommand>("Possesion")},
    };
    int16_t row = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // User and target start 20 cells apart, which leaves time to remove the target on the way.
        // Each case gets a row of its own, 3 further on.
        kaServerUnit& user = Place(c.user, *c.owner, {60, row});
        // Only the id is kept, because the unit itself is removed below while the queued commands
        // still refer to it.
        const uint32_t target = Place("Soldier", *good, {80, row}).GetId();
        row = static_cast<int16_t>(row + 3);
        // Three commands run one after the other: walk up, stop, act. The last two are still
        // waiting when the target goes.
        user.QueueCommand(std::make_unique<svrUnitEnterToCommand>(user, target, true, 1.0f));
        user.QueueCommand(std::make_unique<svrUnitStopCommand>(user));
        user.QueueCommand(c.action(user, target));
        // The user must really be on its way, or the removal would test a command that has not
        // begun to walk.
        ASSERT_TRUE(TickUntil([&] { return user.GetState() == StateRunning; }, 10));
        // Drops what the start of the walk sent, so that the checks below see what came after the
        // removal.
        good->Forget();
        c.owner->Forget();
        server->RemoveUnit(static_cast<int32_t>(target), false);
        ASSERT_TRUE(TickUntil([&] { return user.GetCommandCount() == 0; }, 10));
        // One more tick gives a late effect or message the chance to show up.
        Tick();
        EXPECT_EQ(Count(*good, PackAbilityEffectStart), 0u);
        EXPECT_TRUE(c.owner->Messages().empty());
        EXPECT_FALSE(user.IsDying());
        // Clears the field for the next case.
        server->RemoveUnit(static_cast<int32_t>(user.GetId()), false);
    }
}

} // namespace
} // namespace Tests
