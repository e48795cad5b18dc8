// A long single-player game of random legal orders from its client, with saves through the wire and loads
// of them, the ticks turned by the test: nothing fails, and once the first ten minutes have passed the
// resident memory stays level. SC_LONG_GAME_MINUTES sets the game's length (a few minutes by default;
// 120 for the long run by hand).
#include "Engine/Api/wkIMap.h"
#include "Game/Client/Net/clRequestBuilders.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "SavedGameFixture.h"
#include "Tests/Support/ResidentMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace Tests {
namespace {

constexpr int kTicksPerMinute = 600;
constexpr int kDefaultMinutes = 6;
constexpr int kSaveEveryMinutes = 2;
constexpr int kLoadEveryMinutes = 3;
constexpr int kSettleMinutes = 10;
constexpr size_t kFewestUnits = 20;
// The middle of the evil side's start, the south-east block of the test map.
constexpr UnitCell kFarBlock{116, 117};
constexpr uint32_t kLastTemplateId = 400;
// The level: what the game holds after ten minutes, and a little for the allocator's own rounds.
constexpr double kGrowthAllowed = 0.02;
constexpr size_t kSlackBytes = 4u << 20;

int Minutes() {
    const char* text = std::getenv("SC_LONG_GAME_MINUTES");
    const int minutes = text ? std::atoi(text) : 0;
    return minutes > 0 ? minutes : kDefaultMinutes;
}

class LongGame : public SavedGameTest {
protected:
    std::vector<kaServerUnit*> UnitsOf(uint8_t owner) const {
        std::vector<kaServerUnit*> found;
        for (const auto& [id, unit] : Server().GetUnits())
            if (unit->GetOwner() == owner && !unit->IsDying())
                found.push_back(unit);
        return found;
    }

    // Fighters of the owner's side, placed along its row of the avenue, until it has enough.
    void Reinforce(svrPlayer& owner, bool evil) {
        if (UnitsOf(owner.GetId()).size() >= kFewestUnits)
            return;
        std::vector<uint32_t> kinds;
        for (uint32_t id = 0; id <= kLastTemplateId; ++id) {
            const kaUnitTemplate* kind = Server().GetUnitTemplates()->FindById(id);
            if (kind && !kind->isScroll && kind->behaviour != "building" && kind->behaviour != "civilian" &&
                (id >= kaUnitTemplate::kFirstEvilId) == evil)
                kinds.push_back(id);
        }
        ASSERT_FALSE(kinds.empty());
        for (size_t made = 0; made < kFewestUnits; ++made) {
            const auto x = static_cast<int16_t>(8 + 3 * (random() % 58));
            owner.CreateUnit(kinds[random() % kinds.size()], x, evil ? 98 : 94, -1, 0, -1, 0, 0, -1, -1, 3,
                             3);
        }
    }

    // One order that the program could send for one of the host's units.
    void RandomOrder(TestClient& client, uint8_t host, uint8_t enemy) {
        const std::vector<kaServerUnit*> own = UnitsOf(host);
        const std::vector<kaServerUnit*> others = UnitsOf(enemy);
        if (own.empty())
            return;
        const wkMapSize size = Server().GetMap()->GetSize();
        const auto id = static_cast<uint32_t>(own[random() % own.size()]->GetId());
        const NetPoint cell{static_cast<int16_t>(random() % size.width),
                            static_cast<int16_t>(random() % size.height)};
        const auto queued = static_cast<uint8_t>(random() % 4 == 0 ? 0 : 1);
        kaNetPacket packet;
        switch (random() % 10) {
        case 0:
        case 1:
        case 2:
            BuildPackUnitMoveRequest(packet, id, queued, 1, cell, static_cast<uint8_t>(random() % 2), 1);
            break;
        case 3:
            BuildPackUnitPatrolRequest(packet, id, cell, 2);
            break;
        case 4:
            BuildPackUnitStopRequest(packet, id);
            break;
        case 5:
        case 6:
            if (others.empty())
                return;
            BuildPackUnitAttackRequest(
                packet, id, static_cast<uint32_t>(others[random() % others.size()]->GetId()), queued);
            break;
        case 7:
            BuildPackUnitFollowRequest(packet, id, static_cast<uint32_t>(own[random() % own.size()]->GetId()),
                                       queued);
            break;
        case 8:
            BuildPackUnitAggressive(packet, id, static_cast<uint8_t>(random() % 2));
            break;
        default:
            BuildPackUnitAutoAbilities(packet, id, static_cast<uint8_t>(random() % 2));
            break;
        }
        client.Send(packet);
    }

    std::mt19937 random{17};
};

TEST_F(LongGame, RandomOrdersSavesAndLoadsRunCleanAndKeepTheMemoryLevel) {
    const int minutes = Minutes();
    // A short run counts its level from a third of the way.
    const int settleTick = std::min(kSettleMinutes, std::max(1, minutes / 3)) * kTicksPerMinute;
    TestClient* client = &Play();
    svrPlayer& enemy = AddEnemy();
    // The enemy holds the far block, so that a walk into it does not win the test map for the host.
    ASSERT_NE(Place("Thug", enemy, kFarBlock), nullptr);
    MakeBusy(*client, enemy);
    size_t settled = 0, highest = 0;
    int saves = 0, loads = 0;
    for (int tick = 1; tick <= minutes * kTicksPerMinute; ++tick) {
        const uint8_t host = Host().GetId();
        svrPlayer* enemy = Server().GetSlot(2);
        ASSERT_NE(enemy, nullptr) << "the enemy is gone at tick " << tick;
        if (tick % 50 == 0) {
            Reinforce(Host(), false);
            Reinforce(*enemy, true);
        }
        for (int order = random() % 4; order > 0; --order)
            RandomOrder(*client, host, enemy->GetId());
        if (tick % (kTicksPerMinute * 3 + 7) == 0) {
            kaNetPacket speed;
            client->Send(BuildPackGameSpeedRequest(speed, random() % 2 ? 2.0f : 1.0f));
        }
        Tick();
        client->Forget();
        // What the fixture keeps of the log is the test's, not the game's: the script's traces alone
        // add about 150 bytes a tick.
        log.Clear();
        if (tick % (kSaveEveryMinutes * kTicksPerMinute) == 0) {
            RequestSave(*client, "long.sav");
            ASSERT_EQ(client->Last(PackSaveFinished).ReadU8(), 0) << "the save at tick " << tick;
            client->Forget();
            ++saves;
        }
        if (tick % (kLoadEveryMinutes * kTicksPerMinute) == 0 && saves > 0) {
            Resume("long.sav");
            client = &Join("Anna");
            StartGame();
            ASSERT_TRUE(Server().IsGameRunning()) << "the load at tick " << tick;
            client->Forget();
            ++loads;
        }
        if (tick == settleTick)
            settled = ResidentBytes();
        if (tick > settleTick)
            highest = std::max(highest, ResidentBytes());
        if (tick % (kSettleMinutes * kTicksPerMinute) == 0)
            std::printf("long game: minute %d, resident %.1f MiB\n", tick / kTicksPerMinute,
                        ResidentBytes() / 1048576.0);
    }
    std::printf("long game: %d minutes, %d saves, %d loads, %zu units at the end, the newest id %d, resident "
                "%.1f MiB settled, %.1f MiB at most after\n",
                minutes, saves, loads, Server().GetUnits().size(), Server().GetUnits().rbegin()->first,
                settled / 1048576.0, highest / 1048576.0);
    EXPECT_GT(saves, 0);
    EXPECT_GT(loads, 0);
    if (!kAddressSanitizer && !kThreadSanitizer) {
        EXPECT_LE(highest,
                  static_cast<size_t>(static_cast<double>(settled) * (1 + kGrowthAllowed)) + kSlackBytes);
    }
}

} // namespace
} // namespace Tests
