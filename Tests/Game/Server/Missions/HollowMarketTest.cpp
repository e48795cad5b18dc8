// Hollow Market, the story's last mission, whose script is in the XML form. A player who plays it well
// clears each lamp's guard with the escort, brings the Sister of the Lantern to its foot, frees the
// stallholders on the way and brings down the Overseer when he comes out; one who does nothing loses the
// stallholders and has the camp raided; losing the Sister or sounding the retreat loses the market.
#include "MissionPlayer.h"

#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Tests {
namespace {

// The slots of the scripted sides, after the population and the player: the Ashen Court, then the
// stallholders.
constexpr uint8_t kAshenCourt = 2;
constexpr uint8_t kStallholders = 3;
// The template id of the Sister of the Lantern.
constexpr uint32_t kSister = 20;

// Ids of the objectives and texts that the mission shows.
constexpr uint32_t kLightTheLamps = 61101;
constexpr uint32_t kKeepTheSister = 61103;
constexpr uint32_t kFreeTheStallholders = 61105;
constexpr uint32_t kBringDownTheOverseer = 61107;
constexpr uint32_t kNorthLampBurns = 61121;
constexpr uint32_t kEastLampBurns = 61123;
constexpr uint32_t kSouthLampBurns = 61125;
constexpr uint32_t kOverseerComesOut = 61126;
constexpr uint32_t kOverseerFalls = 61128;
constexpr uint32_t kStallholdersFreed = 61130;
constexpr uint32_t kStallholdersTaken = 61131;
constexpr uint32_t kCampRaided = 61132;
constexpr uint32_t kSisterLeft = 61135;

constexpr int kLongerThanTheMission = 20 * 60;
// The longest that one step of the plan may take, in seconds of game time.
constexpr int kStepLimit = 4 * 60;

// One lamp: where its guard stands, where the Sister waits out of its sight meanwhile, where the escort
// stands while she lights it, and its foot.
struct Lamp {
    NetPoint guard;
    NetPoint wait;
    NetPoint escort;
    NetPoint foot;
    uint32_t burns;
};
constexpr Lamp kNorthLamp{{96, 61}, {84, 48}, {96, 56}, {96, 52}, kNorthLampBurns};
constexpr Lamp kEastLamp{{129, 96}, {126, 80}, {137, 96}, {140, 96}, kEastLampBurns};
constexpr Lamp kSouthLamp{{96, 129}, {110, 118}, {96, 136}, {96, 140}, kSouthLampBurns};
// The yard's guard, where the Sister waits, and a cell of the yard.
constexpr NetPoint kYardGuard{67, 97};
constexpr NetPoint kYardWait{78, 110};
constexpr NetPoint kInTheYard{58, 96};

class HollowMarket : public MissionPlayer {
protected:
    HollowMarket() : MissionPlayer("hollow_market.xml") {}

    // The template ids of the units that the server created, by id.
    uint32_t TemplateOf(uint32_t id) const {
        for (const auto& received : player->Of(PackUnitCreate)) {
            kaNetPacket packet = received.Packet();
            packet.ReadU8();
            if (packet.ReadU32() == id)
                return packet.ReadU32();
        }
        return 0;
    }
    std::vector<Seen> Escort() const {
        std::vector<Seen> escort = OwnUnits();
        std::erase_if(escort, [&](const Seen& unit) { return TemplateOf(unit.id) == kSister; });
        return escort;
    }
    std::optional<Seen> Sister() const {
        for (const Seen& unit : OwnUnits())
            if (TemplateOf(unit.id) == kSister)
                return unit;
        return std::nullopt;
    }
    // An attack move, as the program sends it: the units fight whoever they meet on the way.
    // Each unit of the escort gets a cell of its own around the one clicked, two cells apart.
    void SendEscortTo(NetPoint centre) {
        int16_t place = 0;
        for (const Seen& unit : Escort()) {
            const NetPoint cell{static_cast<int16_t>(centre.x + (place % 3 - 1) * 2),
                                static_cast<int16_t>(centre.y + (place / 3 % 3 - 1) * 2)};
            ++place;
            kaNetPacket packet;
            packet.Begin(PackUnitMoveRequest);
            packet.WriteU32(unit.id);
            packet.WriteU8(1);
            packet.WriteU8(0);
            packet.WritePoint(cell);
            packet.WriteU8(1);
            packet.WriteU16(1);
            player->Send(packet);
        }
    }
    void SendSisterTo(NetPoint cell) {
        if (const auto sister = Sister())
            player->MoveRequest(sister->id, cell);
    }
    bool Shown(uint32_t text) const {
        const std::vector<uint32_t> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The Court's units that the server showed first within four cells of the cell and still keeps.
    std::vector<Seen> CourtNear(NetPoint cell) const {
        std::vector<Seen> near = UnitsOf(kAshenCourt, false);
        std::erase_if(near, [&](const Seen& unit) {
            return std::abs(unit.cell.x - cell.x) > 4 || std::abs(unit.cell.y - cell.y) > 4;
        });
        return near;
    }
    // Plays a second at a time until the test holds or the game ends; false when the step takes too long.
    template <typename Test>
    bool PlayUntil(Test test, int seconds = kStepLimit) {
        for (int second = 0; second < seconds && !Result(); ++second) {
            if (test())
                return true;
            PlayFor(1);
        }
        return test();
    }

    // The whole escort shoots at one unit, as a click on it orders.
    void EscortAttacks(uint32_t target) {
        for (const Seen& unit : Escort()) {
            kaNetPacket packet;
            packet.Begin(PackUnitAttackRequest);
            packet.WriteU32(unit.id);
            packet.WriteU32(target);
            packet.WriteU8(1);
            player->Send(packet);
        }
    }
    // The escort walks up to the guard at the cell and shoots its men one after the other.
    bool BeatTheGuard(NetPoint guard) {
        SendEscortTo(guard);
        uint32_t target = 0;
        int waited = 0;
        return PlayUntil([&] {
            const std::vector<Seen> left = CourtNear(guard);
            if (left.empty())
                return true;
            // Those that lost their way are sent again now and then.
            if (++waited % 10 == 0 ||
                std::none_of(left.begin(), left.end(), [&](const Seen& unit) { return unit.id == target; })) {
                target = left.front().id;
                EscortAttacks(target);
            }
            return false;
        });
    }

    // The Court's units now within ten cells of the cell, where the server has them.
    std::vector<uint32_t> CourtAround(NetPoint cell) const {
        std::vector<uint32_t> near;
        for (const Seen& unit : UnitsOf(kAshenCourt, false)) {
            const kaServerUnit* found = Server().GetUnit(static_cast<int32_t>(unit.id));
            if (found && std::abs(found->GetCell().x - cell.x) <= 10 &&
                std::abs(found->GetCell().y - cell.y) <= 10)
                near.push_back(unit.id);
        }
        return near;
    }
    // The escort shoots whoever of the Court comes close to the cell until the test holds.
    template <typename Test>
    bool HoldUntil(NetPoint cell, Test test) {
        uint32_t target = 0;
        return PlayUntil([&] {
            const std::vector<uint32_t> near = CourtAround(cell);
            if (!near.empty() && std::find(near.begin(), near.end(), target) == near.end()) {
                target = near.front();
                EscortAttacks(target);
            }
            return test();
        });
    }

    // The escort beats the lamp's guard, then the Sister comes up and stays until the lamp burns.
    void LightLamp(const Lamp& lamp) {
        SendSisterTo(lamp.wait);
        ASSERT_TRUE(BeatTheGuard(lamp.guard)) << "the guard stands";
        SendEscortTo(lamp.escort);
        SendSisterTo(lamp.foot);
        ASSERT_TRUE(HoldUntil(lamp.foot, [&] { return Shown(lamp.burns); })) << "the lamp did not catch";
    }
    void FreeTheYard() {
        SendSisterTo(kYardWait);
        ASSERT_TRUE(BeatTheGuard(kYardGuard)) << "the yard's guard stands";
        SendEscortTo(kInTheYard);
        ASSERT_TRUE(PlayUntil([&] { return Shown(kStallholdersFreed); }));
    }
};

TEST_F(HollowMarket, TheWardensLightTheLampsFreeTheStallholdersAndBringDownTheOverseer) {
    Begin();
    ASSERT_EQ(OwnUnits().size(), 8u);
    ASSERT_TRUE(Sister());
    ASSERT_EQ(UnitsOf(kStallholders, false).size(), 3u);
    LightLamp(kNorthLamp);
    FreeTheYard();
    EXPECT_EQ(OwnUnits().size(), Escort().size() + 1);

    LightLamp(kEastLamp);
    LightLamp(kSouthLamp);
    ASSERT_TRUE(Shown(kOverseerComesOut));
    // The whole party meets the Overseer at the north lamp, where he makes for; the Sister lights it
    // again if he put it out.
    SendEscortTo(kNorthLamp.escort);
    SendSisterTo(kNorthLamp.guard);
    ASSERT_TRUE(HoldUntil(kNorthLamp.escort, [&] { return Shown(kOverseerFalls); })) << "the Overseer stands";
    SendSisterTo(kNorthLamp.foot);
    ASSERT_TRUE(PlayUntil([&] { return Result().has_value(); }));
    EXPECT_EQ(Result(), 1);

    const double minutes = Server().GetGameTimeMs() / 60000.0;
    std::printf("Hollow Market won in %.1f minutes of game time\n", minutes);
    EXPECT_GE(minutes, 10.0);
    EXPECT_LE(minutes, 15.0);
    EXPECT_EQ(ObjectiveStates(kFreeTheStallholders), std::vector<uint8_t>{1});
    EXPECT_EQ(ObjectiveStates(kBringDownTheOverseer), std::vector<uint8_t>{1});
    EXPECT_EQ(ObjectiveStates(kKeepTheSister), std::vector<uint8_t>{1});
    EXPECT_EQ(ObjectiveStates(kLightTheLamps).back(), 1);
    EXPECT_TRUE(ScriptErrors().empty());
}

// The camera stays with the Sister, chosen, while the first hints speak of her, and lets her go after
// ten seconds; only the player whose unit she is hears of it.
TEST_F(HollowMarket, TheCameraFollowsTheSisterForTheFirstTenSeconds) {
    Begin();
    ASSERT_TRUE(Sister());
    const auto rpgCamera = [&] {
        std::vector<std::pair<uint32_t, uint8_t>> sent;
        for (const auto& received : player->Of(PackCameraRpgMode)) {
            kaNetPacket packet = received.Packet();
            const uint32_t id = packet.ReadU32();
            sent.emplace_back(id, packet.ReadU8());
        }
        return sent;
    };
    using Sent = std::vector<std::pair<uint32_t, uint8_t>>;
    EXPECT_FALSE(PlayFor(8));
    EXPECT_EQ(rpgCamera(), (Sent{{Sister()->id, 1}}));
    EXPECT_FALSE(PlayFor(4));
    EXPECT_EQ(rpgCamera(), (Sent{{Sister()->id, 1}, {Sister()->id, 0}}));
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(HollowMarket, APlayerWhoDoesNothingLosesTheStallholdersAndIsRaidedButNeverWins) {
    Begin();
    EXPECT_FALSE(PlayFor(9 * 60)) << "nothing ends the game early";
    EXPECT_TRUE(ObjectiveStates(kFreeTheStallholders).empty());
    EXPECT_FALSE(PlayFor(90)) << "the clock runs out at the tenth minute";
    EXPECT_EQ(ObjectiveStates(kFreeTheStallholders), std::vector<uint8_t>{2});
    EXPECT_NE(PlayFor(kLongerThanTheMission - 9 * 60 - 90), 1);
    EXPECT_TRUE(Shown(kStallholdersTaken));
    EXPECT_TRUE(Shown(kCampRaided));
    EXPECT_FALSE(Shown(kNorthLampBurns));
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(HollowMarket, TheSisterSentAloneIntoTheGuardFallsAndTheMarketIsLost) {
    Begin();
    SendSisterTo(kNorthLamp.guard);
    EXPECT_EQ(PlayFor(kStepLimit), 0);
    EXPECT_FALSE(Sister());
    EXPECT_EQ(ObjectiveStates(kKeepTheSister), std::vector<uint8_t>{2});
    EXPECT_TRUE(ScriptErrors().empty());
}

// The Overseer's coercion turns a unit over to the population alive, with no death for the script to
// see: the market is lost all the same, or it would wait for good for a Sister who cannot come back.
TEST_F(HollowMarket, TheSisterTurnedFromTheWardensAliveLosesTheMarket) {
    Begin();
    EXPECT_FALSE(PlayFor(5));
    const auto sister = Sister();
    ASSERT_TRUE(sister);
    const auto id = static_cast<int32_t>(sister->id);
    ASSERT_TRUE(Server().ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeUnit>(id, 0, true, "CivilianWoman", SideNeutral)));
    EXPECT_EQ(PlayFor(10), 0);
    ASSERT_TRUE(Server().GetUnit(id)) << "she lives";
    EXPECT_EQ(Server().GetUnit(id)->GetSide(), SideNeutral);
    EXPECT_EQ(ObjectiveStates(kKeepTheSister), std::vector<uint8_t>{2});
    EXPECT_TRUE(Shown(kSisterLeft));
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(HollowMarket, SoundingTheRetreatLosesIt) {
    Begin();
    PressNumpad(0);
    EXPECT_EQ(PlayFor(5), 0);
    EXPECT_TRUE(ScriptErrors().empty());
}

} // namespace
} // namespace Tests
