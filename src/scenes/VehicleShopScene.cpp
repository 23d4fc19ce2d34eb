/*
 * Assembles the vehicle shop: the showroom with every fleet bus on its podium, then the canvas,
 * then the dialog and the garage. A TrelmVehicleSelection on the canvas root runs the screen; this
 * code creates the objects, stores references to them in its fields and binds buttons to its
 * operations by name. Buses, list entries and stats panels are all made in kFleet order, so the
 * same position means the same vehicle in each. Alternatives that share a place, such as Buy and
 * Play, are all built up front and handed over for the script to switch.
 */
#include "scenes/VehicleShopScene.h"

#include "platform/i18n/Marker.h"
#include "menus/TrelmVehicleSelection.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Fleet.h"
#include "scenes/GarageScreen.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "scenes/MusicThemes.h"
#include "scenes/Showroom.h"

namespace trelm {
namespace {

// The title and the back button start below the top-left banner (16 to 76 units down).
constexpr float kTopRow = 92;

// How fast the presentation camera slides round the podium.
constexpr float kOrbitMetresPerSecond = 0.9f;

// Name and three bars of one vehicle, in the lower left.
GameObject& statsPanel(Scene& scene, GameObject& root, const FleetVehicle& offer) {
    using namespace menu;
    // The id makes the name unique, as in "Stats1", since all these panels are siblings in the
    // same spot.
    GameObject& box = panel(scene, root, std::string("Stats") + std::to_string(offer.id), {0, 0}, {40, 40}, {440, 230});
    title(scene, box, "Name", {0, 1}, {24, -16}, {400, 50}, offer.name, size::Heading, colour::Ink, TextAlign::Left);
    const std::pair<const char*, float> rows[] = {
        {N_("Speed"), offer.speed}, {N_("Armour"), offer.armour}, {N_("Firepower"), offer.firepower}};
    float y = -82;
    for (const auto& [name, value] : rows) {
        // The label's name gets a suffix because the bar below takes the plain one.
        label(scene, box, std::string(name) + "Label", {0, 1}, {24, y}, {150, 40}, name, size::Body, colour::Soft,
              TextAlign::Left);
        // Set 8 lower than the label so that a 24 tall bar is centred in the 40 tall row.
        bar(scene, box, name, {0, 1}, {180, y - 8}, {230, 24}, colour::Gold, value);
        // Rows start at -82, -128 and -174; the last ends at -214, inside the 230 tall box.
        y -= 46;
    }
    return box;
}

}

void buildVehicleShopScene(Scene& scene) {
    addMusic(scene, MusicTheme::Menu);
    ShowroomShot shot;
    shot.camera = {0, 3.8f, -18};
    shot.lookAt = {0, 1.2f, 0};
    // The camera circles the same point it frames, so the bus stays centred as the view moves
    // round.
    shot.focus = shot.lookAt;
    shot.orbitSpeed = kOrbitMetresPerSecond;
    GameObject& podium = Showroom::build(scene, shot);
    // One parent for all the buses, itself a child of the podium, so they turn with it and the
    // script and garage can be given them as a single object.
    GameObject& models = scene.create("VehicleModels", &podium);
    ModelSpawner spawner;
    for (const FleetVehicle& o : kFleet) {
        GameObject& bus = Showroom::bus(scene, spawner, o.id, models);
        bus.setName(o.object);
        // Only the first vehicle starts visible, matching the stats panel shown below.
        bus.setActive(o.id == kFleet[0].id);
    }

    using namespace menu;
    GameObject& root = screen(scene);
    Showroom::touchArea(scene, root);
    auto& shop = root.addComponent<TrelmVehicleSelection>();
    shop.VehicleModels = models;
    shop.LastIndex = static_cast<int>(kFleet.size());
    // Must keep the order of the buses above and the panels below.
    for (const FleetVehicle& o : kFleet) shop.Vehicles_List.push_back(Vehicle(o.id, o.price));
    shop.ButtonSoundMusic = AudioClip::sweep(520, 1040, 0.25f, 0.6f);

    title(scene, root, "Title", {0.5f, 1}, {0, -(kTopRow - 4)}, {700, 80}, N_("Choose your bus"), 60);
    // Returns the button it was given, so a button can be created, bound and stored in one
    // expression. The operation is passed as text, so it has to match a name the script answers
    // to.
    const auto bind = [&](Button& b, const char* op) -> Button& {
        b.addBinding(OpBinding::toScript(shop, op));
        return b;
    };
    Button& back = bind(button(scene, root, "Back", N_("Back"), {0, 1}, {40, -kTopRow}, {170, 64}, colour::Quiet), "OnBack");

    GameObject& wallet = panel(scene, root, "Wallet", {1, 1}, {-40, -kTopRow}, {250, 68});
    GameObject& coin = panel(scene, wallet, "Coin", {0, 0.5f}, {16, 0}, {40, 40}, colour::Gold);
    label(scene, coin, "Mark", {0.5f, 0.5f}, {0, 1}, {40, 40}, "C", 26, {0.45f, 0.3f, 0.0f, 1});
    shop.TotalCoinsText =
        label(scene, wallet, "TotalCoins", {1, 0.5f}, {-20, 0}, {170, 60}, "0", 34, colour::Gold, TextAlign::Right);

    bind(button(scene, root, "Previous", "<", {0, 0.5f}, {40, 40}, {96, 110}, colour::Action, 56), "Previous");
    Button& next = bind(button(scene, root, "Next", ">", {1, 0.5f}, {-40, 40}, {96, 110}, colour::Action, 56), "Next");

    // Over the bus, low enough to clear the title's accents on a 21:9 phone's short canvas.
    GameObject& lock = panel(scene, root, "Lock", {0.5f, 0.5f}, {0, 112}, {230, 60}, {0.05f, 0.05f, 0.08f, 0.8f});
    label(scene, lock, "Text", {0.5f, 0.5f}, {0, 1}, {230, 60}, N_("LOCKED"), 32, colour::Gold);
    shop.VehiclesLockImage = lock;

    for (const FleetVehicle& o : kFleet) {
        GameObject& s = statsPanel(scene, root, o);
        // The panels lie on top of one another, so just one may be active at a time.
        s.setActive(o.id == kFleet[0].id);
        shop._stats.push_back(Ref<GameObject>(s));
    }

    // The lower right: the price (counting up) over the buy button, or the play button.
    GameObject& priceBox = panel(scene, root, "PriceLabel", {1, 0}, {-40, 150}, {300, 66});
    label(scene, priceBox, "Text", {0, 0.5f}, {18, 0}, {110, 50}, N_("PRICE"), size::Body, colour::Soft, TextAlign::Left);
    shop.PriceText = priceBox;
    // The price text and coin are children of the root, not of the price box, so hiding the box
    // alone would leave them on screen; that is why the script gets three references. The text's
    // right edge is 18 units inside the box.
    shop.VehiclePriceText =
        label(scene, root, "Price", {1, 0}, {-58, 155}, {190, 56}, "", 44, colour::Gold, TextAlign::Right);
    GameObject& money = panel(scene, root, "MoneyIcon", {1, 0}, {-250, 166}, {34, 34}, colour::Gold);
    shop.MoneyIcon = money;
    Button& buy = bind(button(scene, root, "Buy", N_("BUY"), {1, 0}, {-40, 40}, {300, 96}, colour::Play, 42), "OnBuy");
    shop.BuyButton = buy.gameObject();
    // Exactly the same place and size as Buy, so only one of the two should be showing.
    Button& play = bind(button(scene, root, "Play", N_("PLAY"), {1, 0}, {-40, 40}, {300, 96}, colour::Play, 42), "OnPlay");
    shop.PlayButton = play.gameObject();
    GameObject& bought = panel(scene, root, "Unlocked", {1, 0}, {-40, 150}, {300, 66});
    label(scene, bought, "Text", {0.5f, 0.5f}, {0, 0}, {290, 60}, N_("Unlocked! It is yours."), size::Body - 2, colour::Gold);
    // This panel covers the price box's exact area, so it starts hidden.
    bought.setActive(false);
    shop.unlockedText = bought;

    Button* close = nullptr;
    // dialog() hands back its close button through the last argument, which is used below to move
    // it and add a binding.
    GameObject& dlg = dialog(scene, root, "BuyDlg", N_("Buy this bus?"), {620, 340}, &close);
    GameObject& box = dialogPanel(dlg);
    label(scene, box, "Body", {0.5f, 1}, {0, -92}, {560, 50}, N_("The price comes out of your coins."), size::Body,
          colour::Soft);
    Text& tooFew = label(scene, box, "NotEnough", {0.5f, 1}, {0, -146}, {560, 50}, N_("Not enough coins yet!"),
                         size::Body, {1.0f, 0.45f, 0.35f, 1});
    // Starts hidden; the script holds the reference for showing a refusal.
    tooFew.gameObject().setActive(false);
    shop.indicationText = tooFew.gameObject();
    // The dialog's own close goes left of the buy button; it also clears a refusal for next time.
    close->gameObject().requireComponent<RectTransform>().setAnchoredPosition({-150, 28});
    close->addBinding(OpBinding::toObject(tooFew.gameObject(), "SetActive", false));
    // Centred 150 right of the middle, mirroring the close button at -150. This one goes to
    // "OnBuyYes", whereas the main Buy button goes to "OnBuy".
    Button& yes = bind(button(scene, box, "Yes", N_("Buy"), {0.5f, 0}, {150, 28}, {220, 64}, colour::Play), "OnBuyYes");
    dlg.requireComponent<FocusScope>().firstSelected = yes;
    shop.BuyDlg = dlg;

    // Relies on screen() having put a FocusScope on the root, just as dialog() must have for the
    // dialog. Focus starts on Next, and cancel stands for Back.
    FocusScope& scope = root.requireComponent<FocusScope>();
    scope.firstSelected = next;
    scope.cancel = back;

    // Comes last because it takes objects made above: the root, the play button, the buses' parent
    // and the podium.
    buildGarage(scene, {&root, &play.gameObject(), &models, &podium});
}

}
