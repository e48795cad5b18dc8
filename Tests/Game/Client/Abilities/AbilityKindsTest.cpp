// Every kind of client ability in a game against the real server: the program's player orders its unit
// to use the ability, and the program follows the server's packets: the user's animation, the effect of
// the start, the cooldown events of the ability's button, and the stop where the server sends one. An
// effect that the server ends with a stop lasts until it; every other one ends by itself.
#include "AbilityGame.h"

#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Scene/wkSceneEntity.h"
#include "Game/Client/Abilities/wkClientUnitAbilityKinds.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Tests {
namespace {

enum class Aim { None, Unit, Cell };
// Where an effect shows: attached to the user, the target or the turret that the user mounts, or at a
// point of the world.
enum class At { User, Target, Turret, Point };

struct Scene {
    uint32_t user = 0;
    uint32_t target = 0;
    uint32_t comrade = 0;
    UnitCell cell{43, 96};
};

class EachKind;

struct KindCase {
    const char* ability;
    const char* user;
    uint8_t side;
    Aim aim;
    // Beside the user, of the other player unless `friendly`; "TownHouse" takes one of the map's.
    const char* target;
    bool friendly;
    std::function<void(EachKind&, Scene&)> prepare;
    // The user's clip while the ability starts; empty for none.
    const char* clip;
    // An effect of the start.
    const char* effect;
    At where;
    // The server sends a stop: the effect lasts until it, or `stopEffect` marks it.
    bool stops;
    const char* stopEffect;
    // What makes the server stop a use that would run on; may be null.
    std::function<void(EachKind&, Scene&)> end;
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.ability;
}

class EachKind : public AbilityGame, public testing::WithParamInterface<KindCase> {
public:
    EachKind() { programSide = GetParam().side; }

    Scene Set(const KindCase& c) {
        Scene scene;
        UnitCell at{40, 96};
        if (c.target) {
            svrPlayer& owner = c.friendly ? Own() : Other();
            if (std::string(c.target) == "TownHouse")
                scene.target = TakeTownHouse(owner, 0, at);
            else
                scene.target = Place(c.target, owner, {43, 96});
        }
        scene.user = Place(c.user, Own(), at);
        scene.comrade = Place(c.side == kGoodSide ? "Soldier" : "Soldier", Own(), {at.x, int16_t(at.y + 3)});
        if (c.prepare)
            c.prepare(*this, scene);
        return scene;
    }

    wkClientUnitAbility* Clone(const Scene& scene) const {
        kaRenderableUnit* user = Shown(scene.user);
        return user ? user->FindAbility(GetParam().ability) : nullptr;
    }
    // The effects of that name that the unit holds, alive.
    int32_t EffectsOn(uint32_t id, const char* name) const {
        kaRenderableUnit* unit = Shown(id);
        if (!unit)
            return 0;
        unit->PruneEffects();
        return unit->CountEffectsByName(name);
    }
    bool Showing(const Scene& scene, const char* name, At where) const {
        switch (where) {
        case At::User:
            return EffectsOn(scene.user, name) > 0;
        case At::Target:
            return EffectsOn(scene.target, name) > 0;
        case At::Turret:
            return EffectsOn(dynamic_cast<wkClientUnitAbilityMountTurret&>(*Clone(scene)).MountTurretUnitId,
                             name) > 0;
        case At::Point:
            return Effects().Find(name) != kNoEffect;
        }
        return false;
    }
    // The clip that the user's model goes over to.
    int32_t LeadingClip(const Scene& scene) const {
        auto* model = dynamic_cast<wkSceneEntity*>(Shown(scene.user)->GetModel());
        return model ? model->GetLeadingClip() : -1;
    }
    // The progress values of the cooldown events of the user's button, in order.
    std::vector<uint32_t> Cooldowns(const Scene& scene, size_t from) const {
        const kaRenderableUnit& user = *Shown(scene.user);
        const auto slot = static_cast<uint32_t>(user.abilityNames.IndexOf(GetParam().ability));
        std::vector<uint32_t> progress;
        const auto& events = CooldownEvents();
        for (size_t i = from; i < events.size(); ++i) {
            const auto word = static_cast<uint32_t>(events[i].param3);
            if (events[i].param4 == static_cast<int32_t>(scene.user) && (word >> 16 & 0xFF) == slot)
                progress.push_back(word & 0xFFFF);
        }
        return progress;
    }
};

void Wound(EachKind& t, Scene& s) {
    // A short heal: one hit point a second.
    t.WoundServerUnit(s.target, 2);
}

const KindCase kKinds[] = {
    {"Recruit", "Preacher", kGoodSide, Aim::Unit, "CivilianMan", false,
     [](EachKind& t, Scene& s) { t.SetServerSide(s.target, 0); }, "random", "RecruitCall", At::User, true,
     nullptr, nullptr},
    {"Sight", "Spy", kGoodSide, Aim::None, nullptr, false, nullptr, "random", "SightEye", At::User, true,
     nullptr, nullptr},
    {"Heal", "Medic", kGoodSide, Aim::Unit, "Soldier", true, Wound, "", "HealGlow", At::Target, true, nullptr,
     nullptr},
    {"Camouflage", "Sniper", kGoodSide, Aim::None, nullptr, false, nullptr, "", "CamouflageShimmer",
     At::Point, true, "CamouflageShimmer",
     [](EachKind& t, Scene& s) { t.SetServerState(s.user, StateAttacking); }},
    {"CrowdWorship", "PreacherWoman", kGoodSide, Aim::None, nullptr, false, nullptr, "random", "WorshipWave",
     At::Point, false, nullptr, nullptr},
    {"Emergency", "SpecialForces", kGoodSide, Aim::None, nullptr, false, nullptr, "", "EmergencyDust",
     At::User, true, nullptr, nullptr},
    {"Perform", "SingerWoman", kGoodSide, Aim::None, nullptr, false, nullptr, "random", "SingNotes", At::User,
     false, nullptr, nullptr},
    {"Draft", "CultistWoman", kEvilSide, Aim::None, nullptr, false, nullptr, "random", "DraftCall", At::Point,
     false, nullptr, nullptr},
    {"Pickpocket", "Thief", kEvilSide, Aim::Unit, "Soldier", false,
     [](EachKind& t, Scene&) { t.SetMoney(t.Other(), 1000); }, "", nullptr, At::User, true, "CoinsSparkle",
     nullptr},
    {"Heist", "Thief", kEvilSide, Aim::Unit, "TownHouse", false,
     [](EachKind& t, Scene& s) { t.MakeHeistSure(s.user); }, "", "HeistDust", At::Point, true, "CoinsSparkle",
     nullptr},
    {"Fireball", "Warlock", kEvilSide, Aim::Cell, "Soldier", false, nullptr, "attack", "FireballBlast",
     At::Point, false, nullptr, nullptr},
    {"GodlyStrike", "Angel", kGoodSide, Aim::Cell, "Soldier", false, nullptr, "attack", "GodlyStrikeBolt",
     At::Point, false, nullptr, nullptr},
    {"WarCry", "Soldier", kEvilSide, Aim::None, nullptr, false, nullptr, "attack", "WarCryRage", At::User,
     false, nullptr, nullptr},
    {"HellPit", "Hellraiser", kEvilSide, Aim::None, "Soldier", false, nullptr, "attack", "HellPitFire",
     At::Point, false, nullptr, nullptr},
    {"SuperPrayer", "Priest", kGoodSide, Aim::None, nullptr, false, nullptr, "pray", "PrayerLight", At::User,
     true, nullptr, nullptr},
    {"Affliction", "Overseer", kEvilSide, Aim::Unit, "Soldier", false,
     [](EachKind& t, Scene& s) { t.SetServerSpirit(s.target, 0); }, "", "AfflictionCurse", At::Target, false,
     nullptr, nullptr},
    {"SilentAttack", "Assassin", kEvilSide, Aim::Unit, "Soldier", false, nullptr, "attack", nullptr, At::User,
     true, "SilentStrike", nullptr},
    {"Intervention", "Priest", kGoodSide, Aim::None, nullptr, false, nullptr, "pray", "InterventionRays",
     At::User, true, nullptr, nullptr},
    {"FarSight", "Spy", kGoodSide, Aim::None, nullptr, false, nullptr, "random", "FarSightEye", At::User,
     true, nullptr, nullptr},
    {"PraySwear", "Preacher", kGoodSide, Aim::None, nullptr, false,
     [](EachKind& t, Scene& s) { t.SetServerSpirit(s.user, 50); }, "pray", "PrayerLight", At::User, true,
     nullptr, nullptr},
    {"MountTurret", "Builder", kGoodSide, Aim::Cell, nullptr, false,
     [](EachKind& t, Scene&) { t.SetMoney(t.Own(), 100000); }, "", "TurretAssembly", At::Turret, true,
     nullptr, nullptr},
    {"FarScope", "SpecialForces", kGoodSide, Aim::None, nullptr, false, nullptr, "", "FarSightEye", At::User,
     true, nullptr, nullptr},
};

TEST_P(EachKind, FollowsTheServersStartAndStop) {
    const KindCase& c = GetParam();
    Scene scene = Set(c);
    ASSERT_TRUE(FramesUntil([&] { return Shown(scene.user) && (!scene.target || Shown(scene.target)); }, 20));
    wkClientUnitAbility* ability = Clone(scene);
    ASSERT_NE(ability, nullptr);
    const size_t eventsBefore = CooldownEvents().size();
    const uint32_t target = c.aim == Aim::Unit ? scene.target : kaBaseUnit::kNoId;
    const UnitCell cell =
        c.aim == Aim::Cell ? (scene.target ? ServerCell(scene.target) : scene.cell) : scene.cell;
    ASSERT_TRUE(Use(scene.user, c.ability, target, cell));

    // A use without an active time is over in the frame that starts it.
    const auto started = [&] { return ability->state != static_cast<uint32_t>(AbilityState::Ready); };
    ASSERT_TRUE(FramesUntil(started, 400)) << "no start";
    if (*c.clip) {
        const int32_t clip = Shown(scene.user)->GetModel()->FindAnimation(c.clip);
        ASSERT_GE(clip, 0) << c.clip;
        EXPECT_EQ(LeadingClip(scene), clip) << c.clip;
    }
    if (c.effect) {
        EXPECT_TRUE(Showing(scene, c.effect, c.where)) << c.effect;
    }

    Frames(3);
    // A value that the server counts for a ready button comes before the use (Recruit's).
    std::vector<uint32_t> cooling = Cooldowns(scene, eventsBefore);
    while (!cooling.empty() && cooling.front() == 1000)
        cooling.erase(cooling.begin());
    ASSERT_GE(cooling.size(), 2u);
    EXPECT_LT(cooling.front(), 1000u);
    EXPECT_GT(cooling.back(), cooling.front());

    if (c.stops) {
        if (c.stopEffect && c.effect && std::string(c.stopEffect) == c.effect) {
            // The start's effect of that name goes first, or the stop's could not be told from it.
            ASSERT_TRUE(FramesUntil([&] { return Effects().Find(c.stopEffect) == kNoEffect; }, 100))
                << c.effect << " never ends";
        }
        if (c.end)
            c.end(*this, scene);
        if (c.stopEffect) {
            EXPECT_TRUE(FramesUntil([&] { return Effects().Find(c.stopEffect) != kNoEffect; }, 600))
                << "no stop";
        }
        if (c.effect && c.where != At::Point) {
            // Lasting: it is there until the server's stop ends it.
            EXPECT_TRUE(Showing(scene, c.effect, c.where)) << "a lasting effect ended before the stop";
            EXPECT_TRUE(FramesUntil([&] { return !Showing(scene, c.effect, c.where); }, 600)) << "no stop";
        }
    } else {
        EXPECT_TRUE(FramesUntil([&] { return !Showing(scene, c.effect, c.where); }, 100))
            << c.effect << " never ends";
    }
}

INSTANTIATE_TEST_SUITE_P(Abilities, EachKind, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return info.param.ability; });

} // namespace
} // namespace Tests
