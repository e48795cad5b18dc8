/*
 * Adds each period's income to the food the owner has at that moment.
 */
#include "Game/Server/Influences/kaInfluenceCook.h"

#include "Game/Server/Players/svrPlayer.h"

std::unique_ptr<kaInfluenceItem> kaInfluenceCook::Clone() const {
    return CloneAs(*this);
}

void kaInfluenceCook::Pay(svrPlayer& owner, float income) {
    owner.SetFood(owner.GetFood() + income);
}
