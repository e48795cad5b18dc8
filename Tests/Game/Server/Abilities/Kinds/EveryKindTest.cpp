// Every kind of ability on the shipped data, in a game over the wire: started by its player's request, it
// has its effect, and then it runs its course: it cools down and is ready again, or it starts no timers
// at all, or its user dies by it. The same scenes then lose the user, the target or the user's player
// while the ability runs, or the server goes with it.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitApproachAbilities.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Net/RequestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace Tests {
namespace {

// How a use runs its course.
enum class Course { ReadyAgain, NoTimers, UserDies };
// Each value is sent as the aim byte of the request (None 0, Unit 1, Cell 2), so the order of the
// names is part of the wire format.
enum class Aim { None, Unit, Cell };

// What one use works with, as Set fills it. The pointers own nothing: the game may drop a unit
// while the scene still holds its address, so anything that can die is looked up again by id
// before it is read.
struct Scene {
    kaServerUnit* user = nullptr;
    kaServerUnit* target = nullptr;  // the ability's target, or a unit beside the user
    uint32_t targetId = 0;           // to look it up once it may have gone
    kaServerUnit* comrade = nullptr; // of the user's own player, beside it
    UnitCell cell;
    // Its meaning changes with the row: health, spirit, money, food, armour or range, taken in
    // `prepare`. It stays 0 for a row that sets nothing.
    float before = 0; // what the effect compares with
};

class EveryKind;

// One row of the table: who uses which ability on what, and how to tell that it worked. A row with
// Aim::Unit must name a target, because Set then reads the target's id without checking for null.
struct KindCase {
    // Serves as the name in the request, the key for GetAbility and the name of the test, so it
    // must match the shipped data and occur once in the table.
    const char* ability;
    const char* user;
    bool evilUser;
    Aim aim;
    // A template beside the user, of the other side unless `friendly`; "NeutralBuilding" is one of the
    // map's town houses, with the user placed on the street beside it.
    const char* target;
    // Decides who owns the target, town houses included. It has no effect when `target` is null.
    bool friendly;
    Course course;
    // Prepares the scene before the use; may be null.
    std::function<void(EveryKind&, Scene&)> prepare;
    // Whether the effect has happened.
    std::function<bool(EveryKind&, Scene&)> effect;
};

// Lets a failing test print the ability's name; without it GoogleTest would dump the bytes of the
// struct, function objects and all.
std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.ability;
}

// The scene builder and the queries that the rows' lambdas call through their `t` argument. Set
// must run first, since UserPlayer and OtherPlayer read `kind`, which is null until then.
class EveryKind : public RequestFixture {
public:
    svrServer& Game() const { return Server(); }
    // Which connected client plays which side isn't assumed: if the sender is not good, the other
    // player is taken to be. Evil mirrors this, so the two never name the same player.
    svrPlayer& Good() { return senderPlayer->GetSide() == SideGood ? *senderPlayer : *otherPlayer; }
    svrPlayer& Evil() { return senderPlayer->GetSide() == SideGood ? *otherPlayer : *senderPlayer; }
    TestClient& ClientOf(const svrPlayer& player) { return &player == senderPlayer ? *sender : *other; }
    svrPlayer& UserPlayer() { return kind->evilUser ? Evil() : Good(); }
    svrPlayer& OtherPlayer() { return kind->evilUser ? Good() : Evil(); }
    bool Has(const kaServerUnit* unit, const char* influence) {
        // A null unit counts as not having the influence, so a lookup that found nothing can be
        // passed straight in.
        return unit && unit->HasInfluence(influence);
    }
    bool Told(svrPlayer& player, PacketType type) { return ClientOf(player).Count(type) > 0; }
    std::vector<uint32_t> MessagesTo(svrPlayer& player) { return Messages(ClientOf(player)); }
    // Gives the unit its own clone of a named influence. The assertion returns only from this
    // helper, before a null item could reach the unit; the test is marked failed but its caller
    // runs on.
    void Infect(kaServerUnit& unit, const char* influence) {
        std::unique_ptr<kaInfluenceItem> item = Server().GetInfluenceTemplates()->CloneInfluence(influence);
        ASSERT_NE(item, nullptr) << influence;
        unit.AddInfluence(std::move(item), false);
    }
    // The scene's target while it is still in the game.
    kaServerUnit* LiveTarget(const Scene& scene) const {
        // Goes by id and not by the stored pointer, which may dangle once the unit has died. The
        // pointer only tells whether the scene has a target at all.
        return scene.target ? Unit(scene.targetId) : nullptr;
    }
    // The test on the scene's target; false once it has gone.
    bool Target(const Scene& scene, const std::function<bool(const kaServerUnit&)>& test) const {
        const kaServerUnit* target = LiveTarget(scene);
        return target && test(*target);
    }
    // A dying unit already counts as gone, even though the lookup may still find it for a while.
    bool IsGone(uint32_t unitId) const {
        const kaServerUnit* unit = Unit(unitId);
        return !unit || unit->IsDying();
    }
    // Checks before each tick and once more at the end, so a limit of 200 allows 200 ticks and 201
    // checks, and a condition that already holds costs no tick. A condition that comes true in the
    // loop is evaluated again for the result with no tick between, so one with side effects must
    // give the same answer twice.
    bool TickUntil(const std::function<bool()>& condition, uint32_t limit) {
        for (uint32_t i = 0; i < limit && !condition(); ++i)
            Tick();
        return condition();
    }

    // Places the user, a comrade and the target, prepares the scene and sends the request.
    Scene Set(const KindCase& c) {
        // Has to come before anything that asks for UserPlayer or OtherPlayer. Only the address is
        // kept, so the case must outlive the scene; the test parameters do.
        kind = &c;
        Scene scene;
        // The user stands three cells to the left of an ordinary target at {43, 96}. A town house
        // replaces this cell with one on the street below it.
        UnitCell at = {40, 96};
        if (c.target) {
            svrPlayer& owner = c.friendly ? UserPlayer() : OtherPlayer();
            if (std::string(c.target) == kTownHouse) {
                scene.target = &TakeBuilding(owner, kTownHouse, "townhouse");
                at = FreeCellBelow(*scene.target);
            } else {
                scene.target = &Place(c.target, owner, {43, 96});
            }
            scene.targetId = scene.target->GetId();
        }
        // Placed after the target because a building decides the user's cell.
        scene.user = &Place(c.user, UserPlayer(), at);
        // Three cells below the user, so {40, 99} in the usual scene. The cast is needed since
        // `at.y + 3` is an int, which braces won't narrow to int16_t.
        scene.comrade = &Place("Soldier", UserPlayer(), {at.x, static_cast<int16_t>(at.y + 3)});
        // The cell where an ordinary target was placed, so a strike aimed here lands on it.
        // Without a target nothing is placed there, which leaves it for the turret.
        scene.cell = {43, 96};
        // Runs once everybody is placed and before the request goes out, so the values kept in
        // `before` can't include the ability's own work.
        if (c.prepare)
            c.prepare(*this, scene);
        kaNetPacket request;
        request.Begin(PackUseAbilityRequest);
        request.WriteU32(scene.user->GetId());
        request.WriteU8(0);
        request.WriteString(c.ability);
        request.WriteU8(static_cast<uint8_t>(c.aim));
        // The end of the packet depends on the aim byte just written: a unit id for Unit, a point
        // for Cell, and nothing at all for None.
        if (c.aim == Aim::Unit)
            request.WriteU32(scene.target->GetId());
        else if (c.aim == Aim::Cell)
            request.WritePoint({scene.cell.x, scene.cell.y});
        // Sent by the client that plays the user's side, which may be either of the two
        // connections.
        Request(ClientOf(UserPlayer()), request);
        return scene;
    }

    const KindCase* kind = nullptr;

private:
    static constexpr const char* kTownHouse = "NeutralBuilding";

    // The first open cell straight below the building.
    UnitCell FreeCellBelow(const kaServerUnit& building) const {
        const wkIMap& map = *Server().GetMap();
        UnitCell cell = building.GetCell();
        while (map.IsCellBlocked(cell.x, cell.y))
            ++cell.y;
        // The loop stops at the first open cell and this goes one further. With a building at y 50
        // that blocks down to 53, the loop ends at 54 and the user is placed at 55.
        cell.y = static_cast<int16_t>(cell.y + 1);
        return cell;
    }
};

// Needs Wound as the row's preparation, for `before` to hold the halved health. A target that has
// died gives false, not a crash.
bool Healed(EveryKind& t, Scene& s) {
    return t.Target(s, [&](const kaServerUnit& u) { return u.GetHealth() > s.before; });
}

// A target without spirit always falls to the rolls of affliction and possession.
void Dispirit(EveryKind&, Scene& s) {
    s.target->ChangeSpirit(0, 0);
}

// Takes the unit to half its template's hit points so that healing has room to show. `before` is
// read back from the unit, so the comparison uses the value it really holds.
void Wound(EveryKind&, Scene& s) {
    s.target->SetHealth(s.target->GetTemplate()->hitPoints / 2);
    s.before = s.target->GetHealth();
}

// Each row runs once in EachKind and once for every ending in EachEnding. As an example, the Heal
// row places a good Medic and a good Soldier, halves the soldier's health, and counts as done when
// that health has risen. The effect lambdas are polled between ticks, so they must be cheap and
// tolerate a target that has gone.
const KindCase kKinds[] = {
    // Walk up to a unit and act on it.
    {"Heal", "Medic", false, Aim::Unit, "Soldier", true, Course::ReadyAgain, Wound, Healed},
    {"Affliction", "Overseer", true, Aim::Unit, "Soldier", false, Course::ReadyAgain, Dispirit,
     [](EveryKind& t, Scene& s) { return !t.LiveTarget(s) || t.LiveTarget(s)->GetSide() == SideNeutral; }},
    {"BurningTouch", "PoisonerWoman", true, Aim::Unit, "Soldier", false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.target, "BurningTouch"); }},
    {"Coercion", "Overseer", true, Aim::Unit, "Soldier", false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) {
         // The soldier has changed hands once its owner equals the user's. Reading the user is
         // fine because this ability leaves it alive.
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetOwner() == s.user->GetOwner(); });
     }},
    {"CureDisease", "Nurse", false, Aim::Unit, "Soldier", true, Course::ReadyAgain,
     [](EveryKind& t, Scene& s) {
         Wound(t, s);
         // The effect looks only for this influence, so the health that Wound noted isn't compared
         // in this row.
         t.Infect(*s.target, "Disease");
     },
     [](EveryKind& t, Scene& s) { return !t.Has(s.target, "Disease"); }},
    {"Detox", "Nurse", false, Aim::Unit, "Soldier", true, Course::ReadyAgain,
     [](EveryKind& t, Scene& s) {
         Wound(t, s);
         t.Infect(*s.target, "Poison");
     },
     [](EveryKind& t, Scene& s) { return !t.Has(s.target, "Poison"); }},
    {"DivineHeal", "Doctor", false, Aim::Unit, "Soldier", true, Course::ReadyAgain,
     [](EveryKind& t, Scene& s) {
         Wound(t, s);
         // The same influence that the BurningTouch row puts on its victim; here its removal is
         // the proof.
         t.Infect(*s.target, "BurningTouch");
     },
     [](EveryKind& t, Scene& s) { return !t.Has(s.target, "BurningTouch"); }},
    {"Heist", "Thief", true, Aim::Unit, "NeutralBuilding", false, Course::ReadyAgain,
     [](EveryKind& t, Scene& s) {
         // A thief who is never caught, so that it lives to rob again.
         dynamic_cast<svrUnitHeistAbility&>(*s.user->GetAbility("Heist")).chance = 100;
         // The evil player's money before the robbery. The effect also accepts the thief being off
         // the map, which can be seen before any money arrives.
         s.before = t.Evil().GetMoney();
     },
     [](EveryKind& t, Scene& s) { return !s.user->IsOnMap() || t.Evil().GetMoney() > s.before; }},
    {"Build", "Builder", false, Aim::Unit, "NeutralBuilding", false, Course::NoTimers,
     [](EveryKind& t, Scene& s) {
         // One of the town's, as the population holds them.
         t.Evil().OnUnitRemoved(static_cast<int32_t>(s.targetId));
         // Set handed the house to the evil player, so it is first struck from that player's units
         // and only then made ownerless and neutral. The large sum keeps a lack of money from
         // stopping the builder.
         s.target->SetOwner(0);
         s.target->SetSide(SideNeutral);
         t.Good().SetMoney(100000);
     },
     [](EveryKind& t, Scene& s) {
         // Either sign will do: the house has turned good, or the builder is already inside a
         // container.
         return t.Target(s, [](const kaServerUnit& u) { return u.GetSide() == SideGood; }) ||
                s.user->GetContainerId() != kaBaseUnit::kNoId;
     }},
    {"Pickpocket", "Thief", true, Aim::Unit, "Soldier", false, Course::ReadyAgain,
     [](EveryKind& t, Scene& s) {
         // Gives the victim's player something to steal, while `before` holds the thief's side,
         // where the gain must show.
         t.Good().SetMoney(1000);
         s.before = t.Evil().GetMoney();
     },
     [](EveryKind& t, Scene& s) { return t.Evil().GetMoney() > s.before; }},
    {"Sabotage", "Saboteur", true, Aim::Unit, "NeutralBuilding", false, Course::UserDies,
     [](EveryKind&, Scene& s) { s.before = s.target->GetHealth(); },
     [](EveryKind& t, Scene& s) {
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetHealth() < s.before; });
     }},
    {"Poison", "PoisonerWoman", true, Aim::Unit, "Soldier", false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.target, "Poison"); }},
    {"Possesion", "EvilSpirit", true, Aim::Unit, "Soldier", false, Course::UserDies, Dispirit,
     [](EveryKind& t, Scene& s) {
         // Compares with the evil player's id, not with the user's owner as Coercion does: the
         // spirit dies by this ability, so its pointer may no longer be valid here.
         const kaServerUnit* possessed = t.LiveTarget(s);
         return possessed && possessed->GetOwner() == t.Evil().GetId();
     }},
    {"Recruit", "Preacher", false, Aim::Unit, "CivilianMan", false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) {
         // Placed as the other player's unit and then made neutral. The effect is a rise in its
         // spirit, not a change of owner.
         s.target->SetSide(SideNeutral);
         s.before = s.target->GetSpirit();
     },
     [](EveryKind& t, Scene& s) {
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetSpirit() > s.before; });
     }},
    {"MountTurret", "Builder", false, Aim::Cell, nullptr, false, Course::ReadyAgain,
     [](EveryKind& t, Scene&) { t.Good().SetMoney(100000); },
     [](EveryKind& t, Scene&) {
         // Any turret in the game counts, so this relies on the scene starting without one. The
         // scan is needed because the new unit's id isn't known beforehand.
         for (const auto& [id, unit] : t.Game().GetUnits())
             if (unit->GetTemplate()->name == "Turret")
                 return true;
         return false;
     }},

    // Around the user, at once.
    {"Bless", "Priest", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.comrade->GetSpirit(); },
     [](EveryKind&, Scene& s) { return s.comrade->GetSpirit() > s.before; }},
    {"CrowdWorship", "PreacherWoman", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.comrade->GetSpirit(); },
     [](EveryKind&, Scene& s) { return s.comrade->GetSpirit() > s.before; }},
    {"Draft", "CultistWoman", true, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.comrade, "Draft"); }},
    {"Intervention", "Priest", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene&) { return !t.MessagesTo(t.Good()).empty(); }},
    {"LordsThunder", "PrayerWarrior", false, Aim::None, "Soldier", false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.target->GetHealth(); },
     [](EveryKind& t, Scene& s) { return !t.LiveTarget(s) || t.LiveTarget(s)->GetHealth() < s.before; }},
    {"Sing", "Preacher", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.comrade->GetSpirit(); },
     [](EveryKind&, Scene& s) { return s.comrade->GetSpirit() > s.before; }},
    {"Perform", "SingerWoman", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.comrade, "Perform"); }},
    {"Sanctuary", "PreacherWoman", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.comrade, "Sanctuary"); }},
    {"WarCry", "Soldier", true, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.comrade, "WarCry"); }},
    // The thug beside the user riots against the soldier beside them both.
    {"Riot", "Thug", true, Aim::None, "Thug", true, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(t.LiveTarget(s), "Riot"); }},
    {"Rumble", "Agitator", true, Aim::None, "Thief", true, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.target->SetCell(60, 96); },
     [](EveryKind& t, Scene& s) {
         // The preparation moves the thief from {43, 96} to {60, 96}, twenty cells from the user
         // at {40, 96}, so any x below 60 means that it has set off towards the user.
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetCell().x < 60; });
     }},

    // Strikes.
    {"Fireball", "Warlock", true, Aim::Cell, "Soldier", false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.target->GetHealth(); },
     [](EveryKind& t, Scene& s) {
         // The strike is aimed at {43, 96}, where the soldier stands. It must be hurt and still be
         // in the game: a target that has gone gives false here, unlike in the LordsThunder row.
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetHealth() < s.before; });
     }},
    {"GodlyStrike", "Angel", false, Aim::Cell, "Soldier", false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.target->GetHealth(); },
     [](EveryKind& t, Scene& s) {
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetHealth() < s.before; });
     }},
    {"HellPit", "Hellraiser", true, Aim::None, "Soldier", false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.target->GetHealth(); },
     [](EveryKind& t, Scene& s) {
         return t.Target(s, [&](const kaServerUnit& u) { return u.GetHealth() < s.before; });
     }},
    {"CryOfDespair", "EvilSpirit", true, Aim::Unit, "Soldier", false, Course::ReadyAgain, nullptr,
     [](EveryKind&, Scene& s) { return s.comrade->GetCurrentCommandType() == UnitCommandType::Shoot; }},

    // The user changes for a while.
    {"Camouflage", "Sniper", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind&, Scene& s) {
         // This check acts as well as looks. The state is read first and the attack only set
         // afterwards, so TickUntil's second call, with no tick between, still finds the sniper
         // hidden. EachEnding never calls it, so there the camouflage isn't broken by an attack.
         const bool hidden = s.user->IsCamouflaged();
         if (hidden)
             s.user->SetState(StateAttacking); // the attack that ends a camouflage without end
         return hidden;
     }},
    {"Emergency", "SpecialForces", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind&, Scene& s) { return s.user->kaBaseUnit::GetSpeedFactor() == 2; }},
    {"ExpBullets", "EliteForces", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.user->GetArmor(); },
     [](EveryKind&, Scene& s) { return s.user->GetArmor() < s.before; }},
    {"FarScope", "SpecialForces", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.user->GetShootRange(); },
     [](EveryKind&, Scene& s) { return s.user->GetShootRange() > s.before; }},
    {"FarSight", "Spy", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene&) { return t.Told(t.Good(), PackUnitAttribute); }},
    {"PraySwear", "Preacher", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) {
         // Starts the preacher from a known spirit of 50, which leaves room to rise above
         // `before`.
         s.user->ChangeSpirit(50, 0);
         s.before = 50;
     },
     [](EveryKind&, Scene& s) { return s.user->GetSpirit() > s.before; }},
    {"Scope", "Sniper", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.user->GetShootRange(); },
     [](EveryKind&, Scene& s) { return s.user->GetShootRange() > s.before; }},
    {"Sight", "Spy", false, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene&) { return t.Told(t.Evil(), PackAbilityEffectStart); }},
    {"SilentAttack", "Assassin", true, Aim::Unit, "Soldier", false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene& s) { return t.IsGone(s.targetId); }},
    {"SuperPrayer", "Priest", false, Aim::None, nullptr, false, Course::ReadyAgain,
     [](EveryKind&, Scene& s) { s.before = s.comrade->GetSpirit(); },
     [](EveryKind&, Scene& s) { return s.comrade->GetSpirit() > s.before; }},
    {"Swarm", "Warlock", true, Aim::None, nullptr, false, Course::ReadyAgain, nullptr,
     [](EveryKind& t, Scene&) {
         // Imps are found by template name among all units, so the scene must not contain any of
         // its own.
         for (const auto& [id, unit] : t.Game().GetUnits())
             if (unit->GetTemplate()->name == "Imp")
                 return true;
         return false;
     }},

    // Angels.
    {"AngelGuardian", "GuardianAngel", false, Aim::None, nullptr, false, Course::UserDies, nullptr,
     [](EveryKind& t, Scene& s) { return t.Has(s.comrade, "AngelGuardian"); }},
    {"AngelMessenger", "MessengerAngel", false, Aim::None, nullptr, false, Course::UserDies,
     [](EveryKind&, Scene& s) { s.before = s.comrade->GetSpirit(); },
     [](EveryKind&, Scene& s) { return s.comrade->GetSpirit() > s.before; }},
    {"AngelHarvest", "HarvestAngel", false, Aim::None, nullptr, false, Course::UserDies,
     [](EveryKind& t, Scene& s) { s.before = t.Good().GetMoney(); },
     [](EveryKind& t, Scene& s) { return t.Good().GetMoney() > s.before; }},
    {"AngelWater", "WaterAngel", false, Aim::None, nullptr, false, Course::UserDies,
     [](EveryKind& t, Scene& s) { s.before = t.Good().GetFood(); },
     [](EveryKind& t, Scene& s) { return t.Good().GetFood() > s.before; }},
    {"AngelWorship", "WorshipAngel", false, Aim::None, nullptr, false, Course::UserDies,
     [](EveryKind&, Scene& s) { s.before = s.comrade->GetSpirit(); },
     [](EveryKind&, Scene& s) { return s.comrade->GetSpirit() > s.before; }},
};

// RequestFixture already brings the GoogleTest base class, so only the parameter interface is
// added.
class EachKind : public EveryKind, public testing::WithParamInterface<KindCase> {};

TEST_P(EachKind, StartsByRequestHasItsEffectAndRunsItsCourse) {
    const KindCase& c = GetParam();
    Scene scene = Set(c);
    svrUnitBaseAbility* ability = scene.user->GetAbility(c.ability);
    ASSERT_NE(ability, nullptr);
    // Kept as a number because the user may be destroyed during the run, and asking it for its id
    // would then be too late.
    const uint32_t userId = scene.user->GetId();
    // Doesn't abort on failure, so the course is still checked and a single run reports both
    // problems.
    EXPECT_TRUE(TickUntil([&] { return c.effect(*this, scene); }, 200)) << "no effect";
    switch (c.course) {
    case Course::ReadyAgain:
        // The effect can show before the timers start. Without this wait the ability would still
        // count as ready and the next check would pass at once, having proved nothing.
        EXPECT_TRUE(TickUntil([&] { return !ability->IsReady(); }, 100)) << "the timers never started";
        // The order inside the condition matters: `ability` belongs to the user, so it is read
        // only while the user is there. A death ends the wait early, and the second half then
        // turns it into a failure.
        EXPECT_TRUE(TickUntil([&] { return IsGone(userId) || ability->IsReady(); }, 3000) && !IsGone(userId))
            << "never ready again";
        EXPECT_FALSE(IsGone(userId));
        break;
    case Course::NoTimers:
        // Long enough for a timer that started late to show up in the two checks below.
        Tick(100);
        EXPECT_TRUE(ability->IsReady());
        EXPECT_EQ(ability->cooldownLeft, 0);
        break;
    case Course::UserDies:
        EXPECT_TRUE(TickUntil([&] { return IsGone(userId); }, 3000));
        break;
    }
}

// The ability's name becomes the end of the test's name, so it has to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Abilities, EachKind, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return info.param.ability; });

// The ways a running ability can lose what it works with.
enum class Ending { UserDies, TargetDies, OwnerLeaves, ServerReleased };

using EndingCase = std::tuple<KindCase, Ending>;

class EachEnding : public EveryKind, public testing::WithParamInterface<EndingCase> {};

// Whatever goes while an ability runs, the game goes on without it; the sanitizers watch every access.
TEST_P(EachEnding, TheGameGoesOnWhenWhatAnAbilityWorksWithGoes) {
    // These are references into the test parameter, which lives as long as the test, so Set may
    // keep the address of `c`.
    const auto& [c, ending] = GetParam();
    Scene scene = Set(c);
    const uint32_t userId = scene.user->GetId(), comradeId = scene.comrade->GetId();
    // Lets the request take hold, so that the loss comes in the middle of things. Depending on the
    // kind, the user may still be walking or the effect may already have happened.
    Tick(5);
    // Picks the unit to kill. With TargetDies, Heal loses its soldier, while Bless has no target
    // and loses the comrade instead.
    const uint32_t lost = ending == Ending::UserDies ? userId : scene.target ? scene.targetId : comradeId;
    switch (ending) {
    case Ending::UserDies:
    case Ending::TargetDies:
        // The five ticks may already have finished the unit off, so the kill is scheduled only if
        // it can still be found.
        if (Unit(lost))
            Server().ScheduleEvent(
                std::make_unique<svrScheduledEvent_KillUnit>(static_cast<int32_t>(lost), -1, false));
        break;
    case Ending::OwnerLeaves:
        Server().RemovePlayer(&UserPlayer());
        break;
    case Ending::ServerReleased:
        // Skips the ticks below, so the fixture is torn down while the ability may still hold ids,
        // timers or events.
        return; // with the ability under way
    }
    // Nothing is asserted afterwards: the test passes if these ticks run through without a crash
    // or a sanitizer report.
    Tick(300);
}

// Builds names such as Heal_TargetDies. The array is indexed by the enum's value, so it must keep
// the order of Ending and grow with it.
std::string EndingName(const testing::TestParamInfo<EndingCase>& info) {
    static const char* const kEndings[] = {"UserDies", "TargetDies", "OwnerLeaves", "ServerReleased"};
    return std::string(std::get<0>(info.param).ability) + "_" +
           kEndings[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Abilities, EachEnding,
                         testing::Combine(testing::ValuesIn(kKinds),
                                          testing::Values(Ending::UserDies, Ending::TargetDies,
                                                          Ending::OwnerLeaves, Ending::ServerReleased)),
                         EndingName);

} // namespace
} // namespace Tests
