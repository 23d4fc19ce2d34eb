/*
 * Text expressions and selectors are parsed, evaluated against a live engine, and compared with
 * the exact text or object they should give. The fixture builds one small scene in its
 * constructor, and the expected strings in the tests depend on the names, tags, order and field
 * values set there. Ads, analytics and store values are instead changed inside the tests, between
 * readings. The tree test prints the same scene directly, without an expression.
 */
#include "app/ScenarioValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/ScenarioSelector.h"
#include "app/ScenarioTree.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"

namespace trelm {
namespace {

// A script with every kind of field a check follows: references, a list, a number and a
// field that shares its name with a property.
class Holder : public Script<Holder> {
public:
    static constexpr const char* kTypeName = "Holder";
    // The strings given here are the names an expression uses after the dot, so renaming one
    // breaks the expected texts below.
    static void declare(Declare<Holder>& d) {
        d.field("target", &Holder::target);
        d.field("peer", &Holder::peer);
        d.field("nothing", &Holder::nothing);
        d.field("items", &Holder::items);
        d.field("hits", &Holder::hits);
        d.field("speed", &Holder::speed);
    }
    Ref<GameObject> target;
    Ref<Holder> peer;
    // Left unset by the fixture, so it gives the tests a reference that leads to no object.
    Ref<GameObject> nothing;
    CheckedList<Ref<GameObject>> items;
    int hits = 3;
    // Root has no Rigidbody, so a reading of 12.5 can only come from this field and not from the
    // body speed property.
    float speed = 12.5f;
};

class Values : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for every test, so stored values and counts from one
    // test don't reach the next.
    Values() {
        engine.log().setEcho(false);
        engine.service<PhysicsWorld>();
        engine.setBuildList({{"Test", [this](Scene& s) {
                                  GameObject& root = s.create("Root");
                                  GameObject& a = s.create("A", &root);
                                  GameObject& b = s.create("B", &root);
                                  b.setTag("Enemy");
                                  // An inactive object with a tag serves three tests: its `active`
                                  // reads false, `#Enemy` doesn't find it, and the tree marks it.
                                  b.setActive(false);
                                  GameObject& other = s.create("Other Holder");
                                  // This Holder is added before Root's, yet `@Holder` is expected
                                  // to give Root, so the order of adding the scripts doesn't
                                  // decide which is found.
                                  Holder& second = other.addComponent<Holder>();
                                  second.hits = 7;
                                  Holder& h = root.addComponent<Holder>();
                                  h.target = Ref<GameObject>(a);
                                  h.peer = Ref<Holder>(second);
                                  // Two entries make index 1 the last valid one and index 2 the
                                  // first past the end.
                                  h.items = {Ref<GameObject>(a), Ref<GameObject>(b)};
                                  GameObject& body = s.create("Body");
                                  body.transform().setPosition(Vec3(1, 2, 3));
                                  body.addComponent<BoxCollider>();
                                  Rigidbody& rb = body.addComponent<Rigidbody>();
                                  rb.setUseGravity(false);
                                  rb.setVelocity(Vec3(3, 4, 0));
                              }}});
        // Runs the builder above, which is entry 0 of the build list, so the list must be set
        // first.
        engine.loadSceneNow(0);
    }

    // The parse check is EXPECT because ASSERT returns without a value and so can't be used in a
    // function that returns one. After a failed parse the reading still goes ahead, and the first
    // message names the text at fault.
    Observed read(const std::string& text) {
        ValueExpr e;
        std::string error;
        EXPECT_TRUE(parseValue(text, e, error)) << text << ": " << error;
        return values.read(e);
    }
    Selection select(const std::string& text) {
        Selector s;
        std::string error;
        EXPECT_TRUE(parseSelector(text, s, error)) << text << ": " << error;
        return values.select(s);
    }

    Engine engine;
    // Members are initialised in the order they are declared, so this must stay below the engine
    // it is built from.
    ScenarioValues values{engine};
};

TEST_F(Values, ScriptFieldsAreFollowedToTheirObjectsAndProperties) {
    struct Case {
        const char* value;
        std::string shown;
    };
    // Cases come in pairs: `exists` turns a broken link into false, while another property on the
    // same link gives the reason in angle brackets. For `items[2]`, `exists` reads false and
    // `active` reports the size of the list.
    const Case cases[] = {
        {"@Holder", "\"Root\""},
        {"@Holder.target", "\"Root/A\""},
        {"@Holder.target.name", "\"A\""},
        {"@Holder.items[1].active", "false"},
        {"@Holder.items[1].tag", "\"Enemy\""},
        {"@Holder.items[0]", "\"Root/A\""},
        {"@Holder.peer.hits", "7"},
        {"@Holder.peer.exists", "true"},
        {"@Holder.hits", "3"},
        // A field named like a property reads the field: the script's author meant it.
        {"@Holder.speed", "12.5"},
        {"@Holder.nothing", "\"none\""},
        {"@Holder.nothing.exists", "false"},
        {"@Holder.nothing.active", "<'nothing' is none>"},
        {"@Holder.items[2].exists", "false"},
        {"@Holder.items[2].active", "<index 2 past the end of 'items' (size 2)>"},
        {"@Holder.items", "<field 'items' of Holder is a list: give an index, as in items[0]>"},
        {"@Holder.hits[0]", "<field 'hits' of Holder is not a list>"},
        {"@Holder.target.hits", "<'Root/A' is an object, with no field 'hits'>"},
        {"@Holder.hits.active", "<field 'hits' holds no object, so it has no 'active'>"},
        {"@Nobody.active", "<no script Nobody>"},
        {"@Nobody.exists", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.value).describe(), c.shown) << c.value;
}

TEST_F(Values, AdsAndAnalyticsReadWhatTheGameAskedFor) {
    const auto shows = [&](const char* value) { return read(value).describe(); };
    // Before anything is asked for, counts read 0 and a banner reads false, but the last value of
    // an event has no such default and gives a reason.
    EXPECT_EQ(shows("ads.fullscreen"), "0");
    EXPECT_EQ(shows("ads.banner:topleft"), "false");
    EXPECT_EQ(shows("analytics:Level"), "0");
    EXPECT_EQ(shows("analytics.last:Level"), "<no Level event yet>");

    Ads& ads = engine.service<Ads>();
    ads.showFullscreen();
    ads.showFullscreen();  // counted though the provider shows one at most every few minutes
    ads.showBanner(BannerSlot::Box, 0);
    ads.showBanner(BannerSlot::TopLeft);
    // Only this slot is hidden, so the readings below show that each slot keeps its own state: box
    // true, topleft false.
    ads.hideBanner(BannerSlot::TopLeft);
    Analytics& analytics = engine.service<Analytics>();
    analytics.levelEvent("Level", 3);
    analytics.levelEvent("Level", 12);
    analytics.event("Play");

    EXPECT_EQ(shows("ads.fullscreen"), "2");
    EXPECT_EQ(shows("ads.banner:box"), "true");
    EXPECT_EQ(shows("ads.banner:topleft"), "false");
    EXPECT_EQ(shows("analytics:Level"), "2");
    EXPECT_EQ(shows("analytics.last:Level"), "\"12\"");
    EXPECT_EQ(shows("analytics.last:Play"), "\"\"");
    EXPECT_EQ(shows("analytics:level"), "0") << "event names are case-sensitive";
}

TEST_F(Values, SpeedIsTheBodysSpeedAndZeroWithoutOne) {
    // The velocity (3, 4, 0) has length sqrt(9 + 16) = 5.
    EXPECT_NEAR(read("Body.speed").number, 5.0, 1e-5);
    // An object without a body has a speed of 0, whereas an object that isn't there has no speed,
    // only a reason.
    EXPECT_EQ(read("Root/A.speed").describe(), "0");
    EXPECT_EQ(read("Nowhere.speed").describe(), "<no object Nowhere>");
    EXPECT_NEAR(read("Body.position.z").number, 3.0, 1e-5);
}

TEST_F(Values, CommandSelectorsFollowOnlyReferences) {
    EXPECT_EQ(select("@Holder.target").object, engine.find("Root/A").get());
    // A reference to a script selects the object that carries it.
    EXPECT_EQ(select("@Holder.peer").object, engine.find("Other Holder").get());
    EXPECT_EQ(select("@Holder.items[1]").object, engine.find("Root/B").get());
    // This field reads as 3 in a value expression, but a selector needs an object to end on. The
    // reason is the bare text, without the angle brackets a described value has.
    EXPECT_EQ(select("@Holder.hits").missing, "field 'hits' holds no object");
    EXPECT_EQ(select("@Holder.items[9]").missing, "index 9 past the end of 'items' (size 2)");
    EXPECT_EQ(select("@Holder.nothing").missing, "'nothing' is none");
    // Tags find active objects only.
    EXPECT_EQ(select("#Enemy").missing, "no active object tagged Enemy");
}

TEST_F(Values, TreeListsNamesTagsFlagsAndComponents) {
    std::ostringstream out;
    printTree(engine, out);
    // Each level indents by two spaces, a name with a space is quoted, and the colon appears only
    // when there are components to list.
    EXPECT_EQ(out.str(),
              "scene 0 (Test)\n"
              "  Root: Holder\n"
              "    A\n"
              "    B #Enemy (inactive)\n"
              "  \"Other Holder\": Holder\n"
              "  Body: BoxCollider, Rigidbody\n");
    std::ostringstream sub;
    printTree(*engine.find("Root/B"), sub);
    EXPECT_EQ(sub.str(), "Root/B #Enemy (inactive)\n");
}

TEST_F(Values, NumbersPrintWholeOrWithDigitsEnoughToReadBackTheSameValue) {
    SettingsStore& store = engine.service<StoreService>().store();
    struct Case {
        const char* value;
        // Kept as a function so that each value is stored just before its own reading.
        std::function<void()> set;
        std::string shown;
    };
    // The integers reach both ends of the 32-bit range; the least is written as a subtraction
    // because 2147483648 doesn't fit an int literal. Six significant digits would not do for the
    // floats: 123456.78 would become 123457.
    const Case cases[] = {
        {"store.int:Coins", [&] { store.setInt("Coins", 20270100); }, "20270100"},
        {"store.int:Most", [&] { store.setInt("Most", 2147483647); }, "2147483647"},
        {"store.int:Least", [&] { store.setInt("Least", -2147483647 - 1); }, "-2147483648"},
        {"store.float:Tenth", [&] { store.setFloat("Tenth", 0.1f); }, "0.1"},
        {"store.float:Third", [&] { store.setFloat("Third", 1.0f / 3.0f); }, "0.33333334"},
        {"store.float:Big", [&] { store.setFloat("Big", 123456.78f); }, "123456.78"},
        {"store.float:Whole", [&] { store.setFloat("Whole", -4.0f); }, "-4"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(read(c.value).describe(), c.shown) << c.value;
    }
}

}
}
