/*
 * Adds each period's income to the money the owner has at that moment.
 */
#include "Game/Server/Influences/kaInfluenceBank.h"

#include "Game/Server/Players/svrPlayer.h"

std::unique_ptr<kaInfluenceItem> kaInfluenceBank::Clone() const {
    return CloneAs(*this);
}

void kaInfluenceBank::Pay(svrPlayer& owner, float income) {
    owner.SetMoney(owner.GetMoney() + income);
}
