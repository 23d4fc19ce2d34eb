#pragma once
// Keeps traffic around itself: up to `population` cars on the streets within `radiusM` (on the
// ground, whatever its height). It clones them from the scene's car templates as they are first
// needed and never removes one: a car that falls behind beyond `despawnDistanceM`, or stands
// stuck where it cannot be seen, is put away (switched off) and comes back later on a street
// ahead, out of view. A car switched off by anyone else counts as dead; it stays off where it
// was for `deadCooldownS` before it may be used again. The first fill, before anything has been
// seen, may place cars anywhere in the radius.
//
// "In view" is the spawner's own forward (it rides under the camera): within viewHalfAngleDeg of
// it and nearer than hiddenBeyondM.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/packages/traffic/RoadNetwork.h"

namespace trelm {

class TrafficCar;
class TrafficRoads;

class TrafficSpawner : public Script<TrafficSpawner> {
public:
    static constexpr const char* kTypeName = "TrafficSpawner";
    static void declare(Declare<TrafficSpawner>& d);

    // Scene-set. Templates are switched-off cars carrying a TrafficCar; clones copy them.
    CheckedList<Ref<GameObject>> carTemplates;
    int population = 16;
    float radiusM = 120.0f;
    float spawnMinDistanceM = 55.0f;
    float viewHalfAngleDeg = 50.0f;
    float hiddenBeyondM = 100.0f;
    float despawnDistanceM = 150.0f;
    float clearanceM = 12.0f;       // from every other car and anything solid where one appears
    float deadCooldownS = 20.0f;
    float stuckRecycleS = 25.0f;    // standing blocked this long out of view, a car is put away
    int spawnsPerFrame = 2;
    float spawnSpeedMs = 6.0f;
    bool fillAtStart = true;

    // The roads the cars drive, set by the scene in code (a spawner without roads places no car).
    // Takes a finished network.
    void setRoads(std::shared_ptr<const RoadNetwork> network);
    const std::shared_ptr<TrafficRoads>& roads() const { return roads_; }

    // Every car it has made, driving, put away or dead, in the order made.
    std::vector<GameObject*> cars() const;
    // Cars out on the streets now.
    int drivingCars() const;
    // Whether the spawner's view takes in `p` (see the top of this header).
    bool inView(Vec3 p) const;

    void update() override;

private:
    enum class State { Driving, PutAway, Dead };
    struct Slot {
        Ref<GameObject> car;
        TrafficCar* driver = nullptr;
        State state = State::Driving;
        double since = 0;
    };
    struct Spot {
        int lane;
        float s;
        traffic::LanePoint at;  // where that is, worked out once with the roads
    };
    // The spawner's place and view, read once for a pass over the cars or the spots.
    struct View {
        Vec2 at;
        Vec2 forward;    // its forward on the ground
        Vec2 look;       // that normalised; zero when looking straight down
        bool down;       // looking straight down: it sees what is below, not along the streets
        float cosHalf;   // of viewHalfAngleDeg
    };

    void checkTemplates();
    void refresh(double now);
    void putAway(Slot& slot);
    Slot* freeSlot();
    bool spawnOne(bool anywhere);
    bool findSpot(bool anywhere, Spot& out);
    View view() const;
    bool inView(const View& v, Vec3 p) const;
    static float groundDistance(const View& v, Vec3 p);
    void warnOnce(const std::string& what);

    // Runtime state, not declared, so a clone starts with no roads and no cars.
    std::shared_ptr<TrafficRoads> roads_;
    std::vector<Spot> spots_;  // where a car may appear: street lanes at even steps
    std::vector<Slot> slots_;
    std::vector<std::size_t> usable_;  // templates that are traffic cars
    std::vector<std::size_t> ahead_, other_;  // findSpot's candidates, kept to save allocations
    bool checked_ = false;
    bool filled_ = false;
    bool warned_ = false;
};

}
