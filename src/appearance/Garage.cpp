/*
 * Runs the garage screen, where the player steps through paint, stickers and tyres for the vehicle
 * model on show. Open finds that model and keeps its id; until then, and again after Close, the id
 * is 0 and the steps do nothing. Each step goes through one path: the new choice is written to the
 * store, the model redresses itself from the store, the view is turned to the changed part, and
 * the texts and swatches are read back from the store. The store is thus the only link between the
 * buttons, the model and the labels.
 */
#include "appearance/Garage.h"

#include <string>

#include "appearance/AppearanceChoice.h"
#include "appearance/ModelDress.h"
#include "appearance/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Marker.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

SettingsStore& storeOf(Engine& e) { return e.service<StoreService>().store(); }

// "Paint 3 of 10", naming the entry shown: an unusable choice shows the first. `pattern` is a
// marked text with the choice and the count as its parts.
void showOfCount(Text& text, const char* pattern, int choice, std::size_t count) {
    // Choice 12 of 10 reads as 1 of 10, in step with the first entry the model falls back to.
    if (!appearance::picks(choice, count)) choice = 1;
    text.setFormat(pattern, {choice, static_cast<long long>(count)});
}

// A pattern's texture is named like "Tread/Road": the part after the last slash reads as its name.
std::string shortName(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}

void Garage::declare(Declare<Garage>& d) {
    d.field("vehicleModels", &Garage::vehicleModels);
    d.field("shopScreen", &Garage::shopScreen);
    d.field("garageScreen", &Garage::garageScreen);
    d.field("rig", &Garage::rig);
    d.field("rigLook", &Garage::rigLook);
    d.field("turntable", &Garage::turntable);
    d.field("turntableSpin", &Garage::turntableSpin);
    d.field("flankYawDeg", &Garage::flankYawDeg);
    d.field("paintText", &Garage::paintText);
    d.field("stickerText", &Garage::stickerText);
    d.field("stickerColorText", &Garage::stickerColorText);
    d.field("tyreText", &Garage::tyreText);
    d.field("tyreTintText", &Garage::tyreTintText);
    d.field("paintSwatch", &Garage::paintSwatch);
    d.field("stickerSwatch", &Garage::stickerSwatch);
    d.field("tyreTintSwatch", &Garage::tyreTintSwatch);
    d.runtime(&Garage::specs_);
    d.field("vehicleId", &Garage::id_);
    d.op("Open", &Garage::Open);
    d.op("Close", &Garage::Close);
    d.op("Paint", &Garage::Paint);
    d.op("Sticker", &Garage::Sticker);
    d.op("StickerPaint", &Garage::StickerPaint);
    d.op("Tyre", &Garage::Tyre);
    d.op("TyreTint", &Garage::TyreTint);
}

void Garage::Open() {
    CarSpecs* shown = nullptr;
    // Takes the first model that is active and has a CarSpecs. An active model without one sets
    // the pointer back to null and the search goes on, so null after the loop means that none was
    // found.
    for (GameObject* model : vehicleModels->children())
        if (model->activeInHierarchy() && (shown = model->getComponent<CarSpecs>())) break;
    if (!shown) throw ContentError("the garage found no shown vehicle model under '" + vehicleModels->path() + "'");
    specs_ = Ref<CarSpecs>(*shown);
    id_ = shown->id;
    // A model shown this very frame has not started yet: its first choices are due first.
    shown->StoreFirstChoices();
    shopScreen->setActive(false);
    garageScreen->setActive(true);
    rig->setActive(true);
    // The spin is stopped before the fixed angle is set, so that it does not carry the model away
    // from the flank view.
    turntableSpin->setEnabled(false);
    turntable->transform().setLocalEulerAngles({0, flankYawDeg, 0});
    turnTo(View::Paint);
    refresh();
}

void Garage::Close() {
    // An id of 0 marks the garage as closed, so a second Close neither flushes nor switches
    // screens again.
    if (id_ == 0) return;
    // The choices are the player's work: on disk before anything else can happen to the run.
    storeOf(engine()).flush();
    garageScreen->setActive(false);
    rig->setActive(false);
    turntableSpin->setEnabled(true);
    shopScreen->setActive(true);
    specs_ = nullptr;
    id_ = 0;
}

// Moves a choice by `step` and wraps it within first to first + count - 1. With first 1 and count
// 10, stepping +1 from 10 gives (9 + 1) % 10 = 0, so 1; stepping -1 from 1 gives -1, which the
// added count turns into 9, so 10. An empty list gives `first`.
int Garage::stepped(int current, int step, int first, int count) {
    if (count <= 0) return first;
    // A value outside the range is placed just beyond the end that the step enters from. For the
    // range 1 to 10, a stored 0 or 25 becomes 0 when stepping +1 and lands on 1, or becomes 11
    // when stepping -1 and lands on 10.
    if (current < first || current >= first + count) current = step > 0 ? first - 1 : first + count;
    const int at = ((current - first + step) % count + count) % count;
    return first + at;
}

// The store is written before ShowChoices and refresh because both read the choice from there. The
// id check also covers the callers that build a key from id 0 while the garage is closed.
void Garage::change(std::string_view key, int step, int first, int count, View view) {
    if (id_ == 0) return;
    SettingsStore& store = storeOf(engine());
    store.setInt(key, stepped(store.getInt(key), step, first, count));
    specs_->ShowChoices();
    turnTo(view);
    refresh();
}

void Garage::Paint(int step) {
    change(keys::carColor(id_), step, 1, static_cast<int>(VehicleData::find(engine()).carColors.size()), View::Paint);
}

void Garage::Sticker(int step) {
    // Checked here as well as in change, because the sticker count is read through specs_, which
    // is null while the garage is closed.
    if (id_ == 0) return;
    const int designs = static_cast<int>(appearance::stickers(specs_->gameObject()).childCount());
    // Sticker choices start at 0 for none, so the count is one more than the designs. With 5
    // designs the range is 0 to 5, and stepping +1 from 5 comes back to no sticker.
    change(keys::currentSticker(id_), step, 0, designs + 1, View::Paint);
}

void Garage::StickerPaint(int step) {
    change(keys::stickerColor(id_), step, 1, static_cast<int>(VehicleData::find(engine()).stickerColors.size()),
           View::Paint);
}

void Garage::Tyre(int step) {
    change(keys::tyre(id_), step, 1, static_cast<int>(VehicleData::find(engine()).tyreTextures.size()), View::Tyre);
}

void Garage::TyreTint(int step) {
    change(keys::tyreColor(id_), step, 1, static_cast<int>(VehicleData::find(engine()).tyreColors.size()), View::Tyre);
}

// Raises the position and rotation requests for one view. It does not clear those of the other
// view.
void Garage::turnTo(View view) {
    TrelmManager& state = TrelmManager::Instance(engine());
    (view == View::Tyre ? state.fromTyre : state.fromPaint) = true;
    (view == View::Tyre ? state.fromTyreRot : state.fromPaintRot) = true;
    // The requests are served by the rig as it turns, which a keyboard player never switches on
    // with a touch.
    rigLook->setEnabled(true);
}

void Garage::refresh() {
    const VehicleData& data = VehicleData::find(engine());
    const SettingsStore& store = storeOf(engine());
    // Falls back to the first colour just as showOfCount falls back to 1, so the swatch and its
    // text name the same entry.
    const auto show = [](const Ref<Image>& swatch, const CheckedList<Color>& palette, int choice) {
        swatch->setColor(appearance::picks(choice, palette.size()) ? palette[static_cast<std::size_t>(choice - 1)]
                                                                   : palette[0]);
    };
    const int paint = store.getInt(keys::carColor(id_));
    showOfCount(*paintText, N_("Paint %d of %d"), paint, data.carColors.size());
    show(paintSwatch, data.carColors, paint);

    const GameObject& holder = appearance::stickers(specs_->gameObject());
    const int sticker = store.getInt(keys::currentSticker(id_));
    // Unlike the colours, a sticker choice past the designs reads as no sticker, since showChild
    // shows none for it.
    stickerText->setText(appearance::picks(sticker, holder.childCount())
                             ? holder.child(static_cast<std::size_t>(sticker - 1)).name()
                             : std::string(N_("No sticker")));
    const int stickerColor = store.getInt(keys::stickerColor(id_));
    showOfCount(*stickerColorText, N_("Colour %d of %d"), stickerColor, data.stickerColors.size());
    show(stickerSwatch, data.stickerColors, stickerColor);

    const int tyre = store.getInt(keys::tyre(id_));
    // An unusable tyre choice is labelled with the first pattern's name.
    tyreText->setText(appearance::picks(tyre, data.tyreTextures.size())
                          ? shortName(data.tyreTextures[static_cast<std::size_t>(tyre - 1)]->name())
                          : shortName(data.tyreTextures[0]->name()));
    const int tint = store.getInt(keys::tyreColor(id_));
    showOfCount(*tyreTintText, N_("Tint %d of %d"), tint, data.tyreColors.size());
    show(tyreTintSwatch, data.tyreColors, tint);
}

}
