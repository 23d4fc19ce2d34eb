#include "menus/TrelmVehicleSelection.h"

#include <algorithm>

#include "menus/MenuWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/RawDatabase.h"
#include "platform/store/TempFolder.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

// The shop's scripts on bare objects: three vehicles (IDs 1 to 3, positions 0 to 2) at the given
// prices, their models and spec panels, and a camera with a sound source.
class Shop : public MenuWorld {
protected:
    void open(std::vector<int> prices) {
        // The fixture keeps this builder after open() has returned, so the prices are captured by
        // value rather than by reference to the parameter.
        load([&, prices](Scene& s) {
            GameObject& cam = s.create("Main Camera");
            cam.addComponent<Camera>();
            cam.addComponent<AudioSource>();
            shop = &s.create("Shop").addComponent<TrelmVehicleSelection>();
            const auto object = [&](const char* name) { return Ref<GameObject>(s.create(name)); };
            shop->TotalCoinsText = s.create("Coins").addComponent<Text>();
            shop->VehiclePriceText = s.create("Price").addComponent<Text>();
            shop->BuyButton = object("Buy");
            shop->PlayButton = object("Play");
            shop->PriceText = object("PriceLabel");
            shop->MoneyIcon = object("Money");
            shop->BuyDlg = object("BuyDlg");
            shop->indicationText = object("TooFew");
            shop->unlockedText = object("Bought");
            shop->VehiclesLockImage = object("Lock");
            shop->ButtonSoundMusic = AudioClip::click();
            GameObject& models = s.create("Models");
            shop->VehicleModels = models;
            for (std::size_t i = 0; i < prices.size(); ++i) {
                shop->Vehicles_List.push_back(Vehicle(static_cast<int>(i) + 1, prices[i]));
                // Only the first model and its spec panel start active, matching position 0, where
                // the shop opens.
                s.create("Model", &models).setActive(i == 0);
                shop->_stats.push_back(Ref<GameObject>(s.create("Stats")));
                shop->_stats.items().back()->setActive(i == 0);
            }
            // Holds the number of vehicles, not the last position: 3 for positions 0 to 2.
            shop->LastIndex = static_cast<int>(prices.size());
            shop->indicationText->setActive(false);
            shop->unlockedText->setActive(false);
        });
        frames(1);
    }
    std::string priceText() const { return shop->VehiclePriceText->text(); }

    TrelmVehicleSelection* shop = nullptr;
};

TEST_F(Shop, ThePriceCountsUpInFiftiesOneStepAFrameAndEndsOnThePriceItself) {
    struct Case {
        int price;
        std::vector<std::string> texts;  // after each frame from the first
    };
    const Case cases[] = {
        {120, {"50", "100", "120", "120", "120"}},
        {100, {"50", "100", "100", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        open({c.price, 1000, 2000});
        std::vector<std::string> seen{priceText()};
        for (std::size_t i = 1; i < c.texts.size(); ++i) {
            frames(1);
            seen.push_back(priceText());
        }
        EXPECT_EQ(seen, c.texts);
    }
    // A refresh during a count-up (the one two seconds after the screen opens, or browsing
    // on) starts the count again, and no overlap ever shows more than the price: two running
    // counts once ended at 1050 for a 1000-coin bus.
    open({1000, 0, 0});
    frames(2);
    ASSERT_EQ(priceText(), "150");
    shop->UpdateUI();  // shows the plain price, then counts again from the start
    EXPECT_EQ(priceText(), "1000");
    int highest = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        highest = std::max(highest, std::stoi(priceText()));
        if (i == 3) shop->UpdateUI();
    }
    EXPECT_EQ(highest, 1000);
    EXPECT_EQ(priceText(), "1000");
    // Browsing to a cheaper vehicle mid-count ends on that one's price.
    open({1000, 120, 0});
    frames(3);
    shop->Next();
    frames(10);
    EXPECT_EQ(priceText(), "120");
}

TEST_F(Shop, AVehicleIsOwnedOrLockedByItsStoredPriceAndTheScreenFollows) {
    // ID 2 is the vehicle at position 1, the first one Next() reaches. The stored 0 wins over its
    // configured price of 1000.
    store().setInt(keys::vehicleType(2), 0);  // bought in an earlier run
    open({0, 1000, 2000});
    // Joins the active parts into one text, so an exact match also fails on a part that should
    // have been switched off, such as "playbuy".
    const auto state = [&] {
        return std::string(shop->PlayButton->activeSelf() ? "play" : "") + (shop->BuyButton->activeSelf() ? "buy" : "") +
               (shop->VehiclesLockImage->activeSelf() ? "+lock" : "") + (shop->PriceText->activeSelf() ? "+price" : "") +
               (shop->MoneyIcon->activeSelf() ? "+money" : "");
    };
    EXPECT_EQ(state(), "play");
    shop->Next();
    EXPECT_EQ(state(), "play");
    shop->Next();
    EXPECT_EQ(state(), "buy+lock+price");
    // Each refresh copies nothing; the start did, and a purchase does again.
    EXPECT_EQ(store().getInt(keys::vehiclePrice(0)), 0);
    EXPECT_EQ(store().getInt(keys::vehiclePrice(1)), 0);
    // Nothing was stored for ID 3, so its configured price was copied.
    EXPECT_EQ(store().getInt(keys::vehiclePrice(2)), 2000);
}

TEST_F(Shop, ABuyFlushesThePriceAndTheBalanceTogetherAndPlaysTheSound) {
    TempFolder folder;
    // The file-backed store has to be in place before the coins are set and the shop opens, as
    // both work on whichever store the service holds at the time.
    engine.service<StoreService>().setStore(SettingsStore::open(folder / "settings.db"));
    store().setInt(keys::Coins, 2500);
    open({0, 1000, 2000});
    shop->Next();
    shop->OnBuy();
    EXPECT_TRUE(shop->BuyDlg->activeSelf());
    // Counted after the dialog opens, so the difference is the purchase alone. One commit for both
    // values means that an interruption cannot save the price without the balance, or the other
    // way round.
    const auto commits = store().commitCount();
    shop->OnBuyYes();
    EXPECT_EQ(store().commitCount(), commits + 1);
    EXPECT_FALSE(shop->BuyDlg->activeSelf());
    EXPECT_TRUE(shop->unlockedText->activeSelf());
    EXPECT_TRUE(shop->PlayButton->activeSelf());
    // 2500 coins less the price of 1000.
    EXPECT_EQ(store().getInt(keys::Coins), 1500);
    // The same vehicle under both keys: ID 2 and position 1.
    EXPECT_EQ(store().getInt(keys::vehicleType(2)), 0);
    EXPECT_EQ(store().getInt(keys::vehiclePrice(1)), 0);
    EXPECT_TRUE(engine.find("Main Camera")->getComponent<AudioSource>()->isPlaying());
    // The reduced balance is on disk with the price, not waiting for a later flush.
    RawDatabase file(folder / "settings.db");
    EXPECT_EQ(file.column("SELECT value FROM settings WHERE key IN ('Coins', '_VehicleType2') ORDER BY key"),
              (std::vector<std::string>{"1500", "0"}));
}

TEST_F(Shop, TheBalanceShowsAgainWhenCheckIsRaisedAndPlayStoresTheShownVehicle) {
    open({0, 0, 0});
    // Written behind the shop's back: the text keeps the old balance until Check asks for a
    // refresh. The shop lowers the flag itself, so each raise gives one refresh.
    store().setInt(keys::Coins, 700);
    EXPECT_EQ(shop->TotalCoinsText->text(), "0");
    shop->Check = true;
    frames(1);
    EXPECT_EQ(shop->TotalCoinsText->text(), "700");
    EXPECT_FALSE(shop->Check);

    shop->Previous();  // wraps to the last
    shop->OnPlay();
    frames(1);
    // The stored number is the position, 2, and not the ID, which is 3 for this vehicle.
    EXPECT_EQ(store().getInt(keys::VehicleNumber), 2);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest + 1);
    EXPECT_EQ(analytics().count("Select_Vehicle"), 1u);
    EXPECT_EQ(ads().fullscreenRequests(), 1);
}

TEST_F(Shop, BackReportsTheScreenItLeavesAndGoesOneSceneDownWithAnAd) {
    open({0, 1000, 2000});
    shop->OnBack();
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest - 1);
    // Has to stop the test on failure, because the next line takes the last event and needs the
    // list not to be empty.
    ASSERT_EQ(analytics().count("Back"), 1u);
    EXPECT_EQ(analytics().events().back().screen, "VehicleSelection");
    EXPECT_EQ(ads().fullscreenRequests(), 1);
}

TEST_F(Shop, ACloneKeepsTheVehicleListAndTheShopSettings) {
    open({0, 1000, 2000});
    GameObject& copy = engine.instantiate(shop->gameObject());
    // No frame has run since the copy was made, so these values come from the copying and not from
    // the clone's own first frame.
    const auto& clone = *copy.getComponent<TrelmVehicleSelection>();
    ASSERT_EQ(clone.Vehicles_List.size(), 3u);
    EXPECT_EQ(clone.Vehicles_List[2].ID, 3);
    EXPECT_EQ(clone.Vehicles_List[2]._VehiclePrice, 2000);
    EXPECT_EQ(clone.LastIndex, 3);
    EXPECT_EQ(clone.ButtonSoundMusic, shop->ButtonSoundMusic);
    // The models lie outside the cloned object, so the clone refers to the same ones instead of
    // getting its own.
    EXPECT_EQ(clone.VehicleModels, shop->VehicleModels);
}

TEST(VehicleRecord, ReadsGoToTheStoreWithTheConfiguredPriceForAnAbsentKey) {
    auto store = SettingsStore::inMemory();
    Vehicle v(2, 1000);
    EXPECT_EQ(v.VehiclePrice(*store), 1000);
    store->setInt(keys::vehicleType(2), 300);
    // A read also updates the field: the stored 300 replaces the configured 1000 in _VehiclePrice,
    // as the next check shows.
    EXPECT_EQ(v.VehiclePrice(*store), 300);
    EXPECT_EQ(v._VehiclePrice, 300);
    v.VehiclePrice(*store, 0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->getInt(keys::vehicleType(2), -1), 0);
    EXPECT_EQ(Vehicle()._VehiclePrice, 1000);
    // A price kept in memory but not yet saved is what an absent key falls back to.
    Vehicle other(9, 50);
    other._VehiclePrice = 75;
    // The key for ID 9 is absent, so loading keeps the 75 in the field and does not go back to the
    // 50 given at construction.
    other.LoadPrice(*store);
    EXPECT_EQ(other._VehiclePrice, 75);
    other.SavePrice(*store);
    EXPECT_EQ(store->getInt(keys::vehicleType(9)), 75);
}

}
}
