// Items as a player gets and uses them, through the requests of a real client on the shipped data: a
// unit inside a shop buys, carries and uses up its wares, and a passive one works while it is carried.
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseItem.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Net/RequestFixture.h"

namespace Tests {
namespace {

// The wares of the good side's store, in its list.
constexpr uint32_t kBandages = 1;
constexpr uint32_t kLuckyCharm = 5;

class ItemsOverTheWire : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        store = &TakeBuilding(*senderPlayer, "Store", "corner_shop");
        buyer = Unit(ownUnit);
        PutInside(*buyer, *store);
        senderPlayer->SetMoney(10000);
    }
    void Buy(uint32_t index) {
        kaNetPacket packet;
        packet.Begin(PackBuyItemRequest);
        packet.WriteU32(buyer->GetId());
        packet.WriteU32(index);
        Request(*sender, packet);
    }
    void Use(uint32_t slot) {
        kaNetPacket packet;
        packet.Begin(PackUseItemRequest);
        packet.WriteU32(buyer->GetId());
        packet.WriteU32(slot);
        Request(*sender, packet);
    }
    float MaxHealth() const { return buyer->GetTemplate()->hitPoints; }

    kaServerUnit* store = nullptr;
    kaServerUnit* buyer = nullptr;
};

TEST_F(ItemsOverTheWire, AnItemIsBoughtCarriedUsedUpAndRemoved) {
    ASSERT_EQ(store->GetTemplate()->GetCanProd(kBandages), "Bandages");
    const float money = senderPlayer->GetMoney();
    Buy(kBandages);
    const kaBaseItem* bandages = buyer->GetItem(0);
    ASSERT_NE(bandages, nullptr);
    EXPECT_EQ(bandages->GetTemplate().typeWord, "Bandages");
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money - bandages->GetTemplate().cost);
    EXPECT_GT(store->GetProduceCooldown(kBandages), 0);
    EXPECT_EQ(other->Count(PackUnitItemAdd), 1u);
    Buy(kBandages);
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{53})) << "the store sells its next roll later";

    const uint32_t uses = bandages->GetTemplate().useTimes;
    for (uint32_t use = 1; use <= uses; ++use) {
        buyer->SetHealth(MaxHealth() - 50);
        sender->Forget();
        Use(0);
        EXPECT_FLOAT_EQ(buyer->GetHealth(), MaxHealth() - 10) << "use " << use;
        EXPECT_EQ(sender->Count(PackUnitItemTimer), 1u) << "use " << use;
        if (use < uses) {
            Use(0);
            EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{53})) << "its effect still works";
            Tick(60);
        }
    }
    EXPECT_EQ(buyer->GetItem(0), nullptr) << "used up";

    Tick(300);
    Buy(kBandages);
    ASSERT_NE(buyer->GetItem(0), nullptr);
    sender->Forget();
    buyer->RemoveItem(0);
    EXPECT_EQ(buyer->GetItem(0), nullptr);
    Tick();
    EXPECT_EQ(sender->Count(PackUnitItemRemove), 1u);
}

// Bought by a unit in full health, as most buyers are: a passive item applies its influences only as it
// is received, so one that a whole unit refused would never work.
TEST_F(ItemsOverTheWire, APassiveItemWorksWhileItIsCarried) {
    ASSERT_EQ(store->GetTemplate()->GetCanProd(kLuckyCharm), "LuckyCharm");
    ASSERT_FLOAT_EQ(buyer->GetHealth(), MaxHealth());
    const float damage = buyer->GetDamage();
    Buy(kLuckyCharm);
    ASSERT_NE(buyer->GetItem(0), nullptr);
    EXPECT_TRUE(Messages(*sender).empty());
    Tick(50);
    EXPECT_GT(buyer->GetDamage(), damage);
    const float carried = buyer->GetDamage();
    Use(0);
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{53})) << "a passive item is never used";
    EXPECT_NE(buyer->GetItem(0), nullptr);
    Tick(600);
    EXPECT_FLOAT_EQ(buyer->GetDamage(), carried) << "for as long as it is carried";
}

} // namespace
} // namespace Tests
