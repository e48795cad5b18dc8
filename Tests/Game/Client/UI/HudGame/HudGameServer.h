// The head-up display tests' reach into the server, apart from the program's unit headers.
#pragma once

#include <cstdint>

class svrPlayer;
class svrServer;

namespace Tests {

// The attacker opens fire on the target.
void OrderShot(svrServer& server, uint32_t attackerId, uint32_t targetId);
// The side score of the player's side as the server reports it to that player.
void SendSideScore(svrServer& server, uint8_t slot, int32_t balance);
// A time limit of that many seconds for the player, as a mission's timer starts one.
void StartTimeLimit(svrPlayer& player, int32_t seconds);

} // namespace Tests
