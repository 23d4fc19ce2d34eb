/*
 * Rests six aircraft on six patches of ground in one shared world and checks which of them the
 * crash component reports. The loop over the table builds all the pairs first, then a single run
 * of physics steps lets every pair touch. The crash hook stores what it is told under the
 * aircraft's name, and a second loop compares that map with the table.
 */
#include "platform/packages/weapons/AircraftCrash.h"

#include <map>

#include "platform/audio/Audio.h"
#include "platform/packages/weapons/WeaponsFixture.h"

namespace trelm::test {
namespace {

class AircraftCrashTest : public WeaponsFixture {};

TEST_F(AircraftCrashTest, OnlyHazardTagsThatAreNotTheAirportCrashTheAircraft) {
    struct Case {
        const char* name;
        const char* groundTag;
        std::vector<std::string> hazards;
        const char* airport;
        int damage;
        bool crashes;
    } cases[] = {
        {"IntoScenery", "Scene", {"Scene"}, "Airport", 100, true},
        {"OntoTheAirport", "Airport", {"Scene"}, "Airport", 100, false},
        {"OntoSomethingElse", "Untagged", {"Scene"}, "Airport", 100, false},
        {"IntoAListedBuilding", "Building", {"Scene", "Building"}, "Airport", 100, true},
        {"TheAirportWinsOverTheList", "Airport", {"Scene", "Airport"}, "Airport", 100, false},
        {"AnotherAirportAndDamage", "Scene", {"Scene"}, "Helipad", 250, true},
    };
    std::map<std::string, std::pair<std::string, int>> crashes;  // aircraft: killer, damage
    int reports = 0;
    hooks().crash = [&](const CrashReport& r) {
        // Counted apart from the map, because a second report for the same aircraft would
        // overwrite its entry and go unseen.
        ++reports;
        crashes[r.aircraft.name()] = {r.killer.name(), r.damage};
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        wall(std::string("Ground") + c.name, Vec3(x, -1, 0), Vec3(12, 2, 12), c.groundTag);
        // The ground's top lies at y = 0 and the aircraft's underside at 1.05 - 1 = 0.05, so it
        // drops 5 cm and makes a fresh contact.
        GameObject& craft = crate(c.name, Vec3(x, 1.05f, 0), Vec3(3, 2, 8), 5000.0f);
        auto& crash = craft.addComponent<AircraftCrash>();
        crash.hazardTags = c.hazards;
        crash.airportTag = c.airport;
        crash.crashDamage = c.damage;
        if (c.crashes && c.damage == 100)
            crash.crashSounds = {AudioClip::tone(300, 5), AudioClip::noiseBurst(5)};  // one of the two plays
        // The grounds are 12 m wide, so 30 m between centres leaves 18 m gaps and no aircraft
        // reaches a neighbour's ground.
        x += 30.0f;
    }
    steps(60);
    for (const Case& c : cases) {
        auto it = crashes.find(c.name);
        EXPECT_EQ(it != crashes.end(), c.crashes) << c.name;
        if (it == crashes.end()) continue;
        EXPECT_EQ(it->second.first, std::string("Ground") + c.name) << "the scenery is the killer";
        EXPECT_EQ(it->second.second, c.damage) << c.name;
    }
    EXPECT_EQ(reports, 3) << "one report per contact";
    EXPECT_EQ(engine.service<Audio>().mixer().playingCount(), 2u) << "one sound for each crash that has sounds";
}

}
}
