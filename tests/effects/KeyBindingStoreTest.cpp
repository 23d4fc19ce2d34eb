/*
 * Checks that key choices survive being saved as numbers and loaded again, that damaged entries
 * cost no more than their own slot, and that a scene start puts the stored keys to work. Bindings
 * are addressed by row and slot, and row() finds the row from an input's id.
 */
#include "effects/KeyBindingStore.h"

#include <gtest/gtest.h>

#include "effects/SettingsApplier.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"
#include "support/LogLines.h"
#include "support/World.h"

namespace trelm::test {
namespace {

int row(const char* id) { return KeyBindings::rowOf(id); }

TEST(KeyBindingStoreTest, ChoicesReadBackAndResetIgnoresThem) {
    auto store = SettingsStore::inMemory();
    EXPECT_EQ(KeyBindingStore::load(*store), KeyBindings::defaults()) << "a fresh install";
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_EQ(keys.bind(row("Fire1"), 0, "f").outcome, KeyBindings::Outcome::Bound);
    ASSERT_TRUE(keys.clear(row("Handbrake"), 1));
    ASSERT_EQ(keys.bind(row("pause"), 2, "p").outcome, KeyBindings::Outcome::Bound);
    KeyBindingStore::save(*store, keys);
    // The fallback -7 is neither a key used here nor the empty value, so getting 'f' or 0 proves
    // that the slot was really written.
    EXPECT_EQ(store->getInt(keys::keyBinding(row("Fire1"), 0), -7), 'f');
    // The 0 matters because a store without entries loads as the defaults: leaving the slot out
    // could bring the cleared key back.
    EXPECT_EQ(store->getInt(keys::keyBinding(row("Handbrake"), 1), -7), 0) << "an emptied slot is stored empty";
    EXPECT_EQ(KeyBindingStore::load(*store), keys);
    KeyBindingStore::reset(*store);
    EXPECT_EQ(KeyBindingStore::load(*store), KeyBindings::defaults());
}

// A store edited by hand: a number naming nothing, the menus' Enter, and one key on two inputs.
// Each bad slot is left empty with a warning; the good ones stand.
TEST(KeyBindingStoreTest, AHandEditedStoreLosesOnlyItsBadSlots) {
    auto store = SettingsStore::inMemory();
    KeyBindingStore::save(*store, KeyBindings::defaults());
    // These writes go straight to the store, past the checks that bind() makes, so load() has to
    // find the bad values itself.
    store->setInt(keys::keyBinding(row("Fire1"), 0), 123456789);
    store->setInt(keys::keyBinding(row("Fire2"), 0), KeyBindings::code("return"));
    store->setInt(keys::keyBinding(row("C"), 0), KeyBindings::code("w"));  // W is Vertical+'s
    Log log;
    const KeyBindings keys = KeyBindingStore::load(*store, log);
    EXPECT_EQ(keys.at(row("Fire1"), 0), "");
    EXPECT_EQ(keys.at(row("Fire2"), 0), "");
    EXPECT_EQ(keys.at(row("C"), 0), "");
    EXPECT_EQ(keys.at(row("Vertical+"), 0), "w");
    EXPECT_EQ(keys.at(row("Fire1"), 1), "left ctrl");
    EXPECT_EQ(linesAbout(log, LogLevel::Warning, {"keys:", keys::keyBinding(row("Fire1"), 0)}), 1u);
    EXPECT_EQ(linesAbout(log, LogLevel::Warning, {"keys:", "return"}), 1u);
    EXPECT_EQ(linesAbout(log, LogLevel::Warning, {"keys:", keys::keyBinding(row("C"), 0)}), 1u);
}

class StoredKeysApplied : public World {};

// A scene start puts the stored keys on the input service, as the next game start does.
TEST_F(StoredKeysApplied, ASceneStartAppliesTheStoredKeys) {
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_EQ(keys.bind(row("Fire1"), 0, "f").outcome, KeyBindings::Outcome::Bound);
    // Saved to the engine's own store before the scene loads, because the applier does its work
    // when the scene starts.
    KeyBindingStore::save(engine.service<StoreService>().store(), keys);
    load([](Scene& s) { s.create("Settings").addComponent<SettingsApplier>(); });
    frames(1);
    Input& in = engine.service<Input>();
    in.setKey("f", true);
    frames(1);
    EXPECT_TRUE(in.getButton(Actions::Fire1));
    // F is released before space goes down, so a Fire1 still held afterwards could come from space
    // alone.
    in.setKey("f", false);
    in.setKey("space", true);
    frames(1);
    EXPECT_FALSE(in.getButton(Actions::Fire1));
}

}
}
