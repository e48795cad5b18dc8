// The real program in a running game against the real server: the application object on a hidden
// window with its interface, its session and the game view, joined over its network client to a server
// whose ticks the test turns, beside a second player at the far end of a test connection. The program
// plays the side that `programSide` names before SetUp, the other player the other side. The test
// places units on the server; what the program shows of them is what the server's packets told it.
//
//     const uint32_t medic = Place("Medic", Own(), {40, 96});
//     Frames(10);
//     EXPECT_NE(Shown(medic), nullptr);
//
// The server's units are reached only through the helpers here (AbilityGameServer.cpp): the server's
// and the program's unit headers name the unit states each in their own way.
#pragma once

#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkGeometry.h"
#include "Tests/Support/Server/ServerTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class clClientHandler;
class clClientNet;
class clMain;
class kaRenderableUnit;
class svrPlayer;
class wkCore;
class wkIEffectManager;

namespace Tests {

inline constexpr uint8_t kGoodSide = 1;
inline constexpr uint8_t kEvilSide = 2;

class RecordingInterface;

class AbilityGame : public ServerTest {
protected:
    AbilityGame();
    ~AbilityGame() override;
    void SetUp() override;
    void TearDown() override;

public:
    // The program's player and the other one.
    svrPlayer& Own() const { return *ownPlayer; }
    svrPlayer& Other() const { return *otherPlayer; }
    uint8_t OwnSlot() const;

    // Server units. Place answers the new unit's id.
    uint32_t Place(const char* templateName, svrPlayer& owner, UnitCell cell);
    // The map's town house of that index, taken by the player; its id. `street` is the first open
    // cell below it.
    uint32_t TakeTownHouse(svrPlayer& owner, uint32_t index, UnitCell& street);
    bool ServerHas(uint32_t id) const;
    UnitCell ServerCell(uint32_t id) const;
    bool IsServerAbilityReady(uint32_t id, const std::string& ability) const;
    void SetServerState(uint32_t id, uint32_t state);
    void SetServerSide(uint32_t id, uint8_t side);
    void SetServerSpirit(uint32_t id, float spirit);
    // The unit loses that many hit points, and the players hear of it.
    void WoundServerUnit(uint32_t id, float points);
    void SetMoney(svrPlayer& player, float money);
    // The heist of that thief never fails.
    void MakeHeistSure(uint32_t thiefId);
    void KillServerUnit(uint32_t id);
    // The other player orders its unit to use an ability without a target.
    void OtherUses(uint32_t unitId, const std::string& ability);

    // The program's picture of the unit, or null.
    kaRenderableUnit* Shown(uint32_t id) const;
    clClientHandler& Session() const;
    wkIEffectManager& Effects() const;
    // The cooldown events that the program's abilities posted to the interface, oldest first.
    const std::vector<WK_UI::Message>& CooldownEvents() const;

    // One server tick, then one frame of the program of the same length.
    void Frame();
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the condition holds; false after `limit` of them.
    bool FramesUntil(const std::function<bool()>& condition, int limit = 300);

    // The session's fog counters of every cell of the map, row by row.
    std::vector<uint16_t> FogCounters() const;

    // The program's player orders its unit to use the ability, as the interface would.
    bool Use(uint32_t unitId, const std::string& ability, uint32_t targetId = 0xFFFFFFFFu,
             UnitCell cell = {-1, -1});

protected:
    uint8_t programSide = kGoodSide;
    std::unique_ptr<wkCore> clientCore;
    std::unique_ptr<clMain> application;
    std::unique_ptr<clClientNet> net;
    TestClient* other = nullptr;

private:
    void JoinTheProgram();
    bool FindPlayers(uint8_t own, uint8_t other);

    RecordingInterface* ui = nullptr;
    svrPlayer* ownPlayer = nullptr;
    svrPlayer* otherPlayer = nullptr;
};

} // namespace Tests
