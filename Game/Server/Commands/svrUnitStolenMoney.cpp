/*
 * Works out the sum of a theft and moves it between the owners of two units.
 */
#include "Game/Server/Commands/svrUnitStolenMoney.h"

#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

constexpr int32_t kDrawSteps = 10000;
constexpr float kStep = 0.0001f;

} // namespace

float DrawAmount(float min, float max) {
    if (!(max > min))
        return min;
    // With min 10 and max 100, a draw of 5000 gives 55; the highest draw, 9999, stays just short
    // of max.
    return min + (max - min) * (static_cast<float>(svrRandom::Next() % kDrawSteps) * kStep);
}

// A victim in debt has nothing to lose: the thief never pays it off.
void StealMoney(const kaServerUnit& thief, const kaServerUnit& target, float amount) {
    svrServer& server = thief.GetServer();
    svrPlayer* victim = server.FindPlayer(target.GetOwner());
    svrPlayer* gainer = server.FindPlayer(thief.GetOwner());
    if (!victim || !gainer)
        return;
    const float taken = std::max(std::min(amount, victim->GetMoney()), 0.0f);
    victim->SetMoney(victim->GetMoney() - taken);
    // The balance is read again after the deduction, so when both units have one owner the sum
    // returns to it.
    gainer->SetMoney(gainer->GetMoney() + taken);
}
