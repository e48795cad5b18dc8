// What a unit makes heard: its footsteps while it walks, only within earshot, its voices one at a time,
// the shots of an own unit raising the music, the sound of an ability it starts, the line of a building
// that stands anew in its place, and silence once the unit has gone.
#include "UnitShowFixture.h"

#include "Game/Client/Units/UnitStateSound.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Players/svrPlayer.h"

namespace Tests {
namespace {

using UnitSounds = UnitShow;

constexpr UnitCell kHome{20, 20};
// More than 1000 world units from the home cell.
constexpr UnitCell kOutOfEarshot{120, 120};
constexpr uint32_t kEastStep = 2;
// This voice sounds in the channel read by GetVoice(false), the shot below in the one read by
// GetVoice(true).
constexpr int kSelectVoice = 3;
constexpr int kShotVoice = 12;
// Root mean square of the speakers' output that counts as silence.
constexpr float kSilence = 1e-4f;

TEST_F(UnitSounds, FootstepsSoundWhileTheUnitWalksAndStopWhenItComesToRest) {
    LookAt(kHome);
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    // The pointer is fetched once and read again after each frame to follow the same sound through
    // rest, walk and rest.
    const UnitStateSound* steps = soldier.GetStateSound(StateSoundWalk);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(soldier.GetStateSound(StateSoundTurret), nullptr) << "a soldier has no turret to turn";
    EXPECT_EQ(soldier.GetStateSound(StateSoundIdle), nullptr);
    Frame(0.05);
    EXPECT_FALSE(steps->IsWanted());

    soldier.StartPath(kEastStep, false);
    Frame(0.05);
    EXPECT_TRUE(steps->IsWanted());
    // IsWanted follows what the unit does, IsSounding what is really played. Comparing with the
    // speakers lets the test hold on a machine without a loopback device too.
    EXPECT_EQ(steps->IsSounding(), speakers != nullptr);
    EXPECT_EQ(steps->GetCurrentName(), "step_stone");
    // Up to 4 seconds for a single step. The state is asserted afterwards, so a unit that never
    // arrives is told apart from footsteps that fail to stop.
    for (int frame = 0; frame < 40 && soldier.GetState() != 0; ++frame)
        Frame(0.1);
    ASSERT_EQ(soldier.GetState(), 0u);
    EXPECT_FALSE(steps->IsWanted());
    EXPECT_FALSE(steps->IsSounding());
}

TEST_F(UnitSounds, AUnitOutOfEarshotIsSilentAndItsFootstepsComeBackWithTheListener) {
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    const UnitStateSound* steps = soldier.GetStateSound(StateSoundWalk);
    ASSERT_NE(steps, nullptr);
    if (!speakers)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    // The camera decides what is heard. It stands 100 cells off on both axes, 1000 world units
    // each way and about 1414 in a straight line.
    LookAt(kOutOfEarshot);
    Frame(0.05);
    soldier.StartPath(kEastStep, false);
    Frame(0.05);
    EXPECT_TRUE(steps->IsWanted());
    EXPECT_FALSE(steps->IsSounding());
    // The walk is not started again: the sound stayed wanted while out of earshot, so one frame
    // with the camera back is enough to make it play.
    LookAt(kHome);
    Frame(0.05);
    EXPECT_TRUE(steps->IsSounding());
    EXPECT_EQ(steps->GetCurrentName(), "step_stone");
}

TEST_F(UnitSounds, ANewVoiceNeverCutsIntoOneThatStillSounds) {
    if (!speakers)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    LookAt(kHome);
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    Session().PlayUnitVoice(soldier.GetId(), kSelectVoice);
    const wkISound* first = soldier.GetVoice(false);
    ASSERT_NE(first, nullptr);
    // The same pointer afterwards shows that the second request was dropped, neither replacing the
    // first voice nor queued in its place.
    Session().PlayUnitVoice(soldier.GetId(), kSelectVoice);
    EXPECT_EQ(soldier.GetVoice(false), first);
    EXPECT_EQ(soldier.GetVoice(true), nullptr) << "a selection voice is no effect sound";
    Session().PlayUnitVoice(soldier.GetId(), kShotVoice);
    EXPECT_NE(soldier.GetVoice(true), nullptr) << "a shot sounds in the effect channel beside the voice";
}

// With the shipped templates: a medic's healing sounds as it starts, and the town building that the
// player buys stands anew as the player's house and says its line in its voice place.
TEST_F(UnitSounds, AnAbilityAsItStartsAndABuildingBoughtInItsPlaceAreHeard) {
    if (!speakers)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    LookAt(kHome);
    kaRenderableUnit& medic = Place("Medic", kGood, kHome);
    // The result is 0 or more when the ability's sound plays and negative when the unit has no
    // such ability.
    EXPECT_GE(Session().PlayAbilitySound(medic.GetId(), "Heal"), 0);
    // Audible means above 0.001 and silent below 0.0001; the gap keeps a borderline level from
    // passing as either.
    EXPECT_GT(Listen(0.2), 10 * kSilence);
    EXPECT_LT(Session().PlayAbilitySound(medic.GetId(), "Fireball"), 0) << "not a medic's ability";

    Session().RemoveUnit(medic.GetId(), clClientHandler::RemoveAtOnce, false);
    const kaRenderableUnit& town = PlaceBuilding(kGood);
    // The id is copied because the replacement keeps it while the unit behind it may change. The
    // house is looked up anew and the old reference is not used again.
    const uint32_t id = town.GetId();
    LookAt(town.GetCell());
    constexpr uint32_t kHouse = 50;
    kaNetPacket packet;
    // 50 is the template the building takes on, and the id stays that of the town building.
    ASSERT_TRUE(Apply(BuildPackUnitAttachReplace(packet, kGood, kHouse, id, 100.0f)));
    const kaRenderableUnit* house = Session().FindUnit(id);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->GetTemplate()->id, kHouse);
    EXPECT_NE(house->GetVoice(false), nullptr) << "its line";
    EXPECT_GT(Listen(0.2), 10 * kSilence);
}

TEST_F(UnitSounds, EverySoundOfAUnitStopsWhenTheUnitGoes) {
    if (!speakers)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    LookAt(kHome);
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    const uint32_t id = soldier.GetId();
    soldier.StartPath(kEastStep, false);
    Session().PlayUnitVoice(id, kSelectVoice);
    Session().PlayUnitVoice(id, kShotVoice);
    // The voices start at the call, but the footsteps need a frame to begin. All three are under
    // way before the removal.
    Frame(0.02);
    ASSERT_TRUE(soldier.GetStateSound(StateSoundWalk)->IsSounding());
    // Sound is proved first; otherwise the silence at the end would also pass for a unit that
    // never made any.
    EXPECT_GT(Listen(0.1), 10 * kSilence);

    // The reference to the soldier ends here, which is why its id was copied above.
    Session().RemoveUnit(id, clClientHandler::RemoveToCorpse, false);
    Frame(0.02);
    EXPECT_LT(Listen(0.2), kSilence);
}

TEST_F(UnitSounds, ACrowdOfCiviliansAnswersWithAGroupLineAndSoldiersWithNone) {
    if (!speakers)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    LookAt(kHome);
    // Selects a fresh group and returns its first unit, the one whose channels the checks read.
    // Units stand on every second cell, at x 20, 22 and 24 for three of them. Earlier groups stay
    // on the map but are no longer selected.
    const auto select = [&](const char* templateName, int count) {
        Session().ClearSelection();
        kaRenderableUnit* first = nullptr;
        for (int i = 0; i < count; ++i) {
            kaRenderableUnit& unit =
                Place(templateName, kGood, {static_cast<int16_t>(kHome.x + 2 * i), kHome.y});
            Session().SelectUnitById(unit.GetId());
            first = first ? first : &unit;
        }
        return first;
    };
    const kaRenderableUnit* soldier = select("Soldier", 3);
    // Three soldiers leave both channels of the first unit empty, so the line heard from civilians
    // depends on who is selected and not just on how many.
    Session().PlaySelectionVoice(kSelectVoice);
    EXPECT_EQ(soldier->GetVoice(false), nullptr);
    EXPECT_EQ(soldier->GetVoice(true), nullptr);
    for (const auto& [templateName, count] : {std::pair{"CivilianMan", 6}, {"CivilianWoman", 3}}) {
        SCOPED_TRACE(templateName);
        const kaRenderableUnit* civilian = select(templateName, count);
        Session().PlaySelectionVoice(kSelectVoice);
        EXPECT_NE(civilian->GetVoice(true), nullptr) << "the group line is one of the game's sounds";
    }
}

TEST_F(UnitSounds, AnOwnUnitsShotRaisesTheMusicAndAnEnemysDoesNot) {
    LookAt(kHome);
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    // The thug stands 4 cells, or 40 world units, from the point the camera looks at, so distance
    // is not what keeps its shot from counting.
    kaRenderableUnit& thug = Place("Thug", kEvil, {kHome.x + 4, kHome.y});
    wkMusicPlayer* music = Session().GetMusicPlayer();
    ASSERT_NE(music, nullptr);
    music->SetLevel(wkMusicPlayer::kCoolLevel);
    // The enemy fires first, while the level is still cool. After the own shot the level would be
    // hot already and the check would prove nothing. The level is read from the player, not heard,
    // so no speakers are needed.
    Session().PlayUnitVoice(thug.GetId(), kShotVoice);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kCoolLevel);
    Session().PlayUnitVoice(soldier.GetId(), kShotVoice);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kHotLevel);
}

} // namespace
} // namespace Tests
