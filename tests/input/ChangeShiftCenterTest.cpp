/*
 * Checks that the bike's centre is shifted sideways while it stands and returned to zero once it
 * moves, by setting the body's speed and running one frame for each case.
 */
#include <gtest/gtest.h>

#include "input/ChangeShiftCenter.h"
#include "platform/core/World.h"
#include "platform/packages/motorbike/Motorbike.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm::test {
namespace {

using ChangeShiftCenterTest = World;

TEST_F(ChangeShiftCenterTest, AStandingBikeLeansOnItsShiftedCentreAndAMovingOneDoesNot) {
    Rigidbody* body = nullptr;
    Motorbike* bike = nullptr;
    load([&](Scene& s) {
        GameObject& o = s.create("Bike");
        o.addComponent<BoxCollider>().setSize({0.4f, 0.6f, 1.5f});
        body = &o.addComponent<Rigidbody>();
        // Without gravity or sleep, the body keeps the speed each case gives it.
        body->setUseGravity(false);
        body->setSleepThreshold(0);
        o.addComponent<RaycastVehicle>();
        bike = &o.addComponent<Motorbike>();
        bike->useAxes = false;
        o.addComponent<ChangeShiftCenter>();
    });
    // Speeds in metres a second; the bike reports km/h, and anything under 1 counts as standing.
    const struct {
        // The limit is 1 km/h: 0.9 / 3.6 is 0.25 m/s and still counts as standing, while 1.2 / 3.6
        // is about 0.33 m/s and does not. The last case slows down again to show that the shift
        // comes back.
        float metresPerSecond;
        Vec3 centre;
    } cases[] = {{0, {1, 0, 0}}, {0.9f / 3.6f, {1, 0, 0}}, {1.2f / 3.6f, {0, 0, 0}}, {10, {0, 0, 0}}, {0.5f / 3.6f, {1, 0, 0}}};
    for (const auto& c : cases) {
        body->setVelocity({0, 0, c.metresPerSecond});
        frames(1);
        EXPECT_EQ(bike->shiftCenter, c.centre) << c.metresPerSecond * 3.6f << " km/h";
    }
}

}
}
