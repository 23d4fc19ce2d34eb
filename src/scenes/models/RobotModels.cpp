/*
 * Assembles both robots from one recipe, with a RobotStyle choosing the colours and whether spikes
 * are added. build() makes each mesh around its own joint, so the joint is the mesh origin and the
 * part can rotate about it. Parts that follow another are given that part's pivot, which keeps
 * them attached when it is posed. Limbs are made once per side, with side +1 for right (+X) and -1
 * for left.
 */
#include "scenes/models/RobotModels.h"

#include <string>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"

namespace trelm {
namespace {

// Joint positions in model-root space, in metres above the ground. Shoulder and hip are given for
// the right side and pass through mirrored() for the left.
const Vec3 kWaist(0, 3.2f, 0);
const Vec3 kNeck(0, 5.1f, 0);
const Vec3 kShoulder(1.65f, 4.75f, 0);
// The height matches the leg mesh: the foot box is centred at -2.55 and 0.3 high, so its sole is
// 2.7 below the hip, exactly at ground level. Change both together.
const Vec3 kHip(0.62f, 2.7f, 0);
const Vec3 kPelvis(0, 2.9f, 0);
// Joints are the paint darkened, so limbs read as segments without extra materials.
constexpr Color kJoint = Palette::shade(Palette::White, 0.45f);

// Filled by position in robot() and robotEnemy(). The four colours share a type, so reordering
// them would still compile but swap colours.
struct RobotStyle {
    const char* name;
    Color paint;
    Color eyes;
    Color chestLights;
    Color sticker;
    bool spiky;
};

Vec3 mirrored(Vec3 p, float side) {
    return {p.x * side, p.y, p.z};
}

// The mesh hangs down from the shoulder at the origin, so most heights are negative. White areas
// show the part's paint unchanged and kJoint areas show it darkened.
MeshData arm(const RobotStyle& st, float side) {
    MeshBuilder b;
    // Building the left arm through a mirroring scale gives the right one with correct winding.
    b.setTransform(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(side, 1, 1));
    b.bevelBox({0.2f, 0.05f, 0}, {0.95f, 0.85f, 1.15f}, 0.12f);  // shoulder block
    b.setColor(kJoint);
    b.box({0.2f, -0.85f, 0}, {0.55f, 1.0f, 0.55f});
    b.setColor(Palette::White);
    b.bevelBox({0.2f, -1.8f, 0.02f}, {0.8f, 1.0f, 0.8f}, 0.08f);
    b.setColor(kJoint);
    b.box({0.2f, -2.5f, 0.05f}, {0.6f, 0.45f, 0.65f});
    if (st.spiky) {
        b.setColor(Palette::White);
        for (float z : {-0.3f, 0.3f}) b.cone({0.35f, 0.47f, z}, 0.16f, 0.6f, 6);
        // Replaces the mirroring transform instead of adding to it, so side must be applied by
        // hand. Turning by -90 degrees times side points the tip outward on both arms, and 0.6 is
        // the forearm's outer face (0.2 + 0.4).
        b.setTransform(Vec3(side * 0.6f, -1.8f, 0), glm::angleAxis(glm::radians(-90.0f * side), Vec3(0, 0, 1)));
        b.cone(Vec3(0.0f), 0.12f, 0.4f, 6);  // elbow blade
    }
    return b.take();
}

MeshData leg(const RobotStyle& st, float side) {
    MeshBuilder b;
    b.setTransform(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(side, 1, 1));
    b.setColor(kJoint);
    b.box({0, -0.6f, 0}, {0.7f, 1.2f, 0.8f});
    b.setColor(Palette::White);
    b.box({0, -1.1f, 0.1f}, {0.8f, 0.4f, 0.9f});
    b.bevelBox({0, -1.75f, 0}, {0.95f, 1.2f, 1.0f}, 0.1f);
    b.setColor(kJoint);
    b.box({0, -2.55f, 0.2f}, {1.0f, 0.3f, 1.5f});
    if (st.spiky) {
        b.setColor(Palette::White);
        // Tips the cone from +Y to +Z, with its base on the front of the knee box at 0.1 + 0.45 =
        // 0.55.
        b.setTransform(Vec3(0, -1.1f, 0.55f), glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
        b.cone(Vec3(0.0f), 0.15f, 0.45f, 6);  // knee spike
    }
    return b.take();
}

Model build(const RobotStyle& st) {
    Model m(st.name);

    MeshBuilder pelvis;
    pelvis.bevelBox(Vec3(0.0f), {1.9f, 0.6f, 1.1f}, 0.08f);
    m.addPart("Pelvis", MaterialSlot::Metal, Palette::Chassis, pelvis.take(), kPelvis);

    MeshBuilder torso;
    torso.setColor(Palette::shade(Palette::White, 0.8f));
    torso.bevelBox({0, 0.35f, 0}, {1.8f, 0.7f, 1.1f}, 0.08f);
    torso.setColor(Palette::White);
    torso.bevelBox({0, 1.25f, 0}, {2.9f, 1.3f, 1.5f}, 0.12f);
    m.addPart("Body", MaterialSlot::Body, st.paint, torso.take(), kWaist);

    // The bus's windscreen becomes the chest plate, its headlights sit below it.
    MeshBuilder glass;
    // Spans 0.74 to 0.78 in Z while the chest front is at 0.75, so the pane is sunk slightly and
    // still stands proud. Coplanar faces would flicker. Lights, stickers and eyes are set into
    // their surfaces the same way.
    glass.box({0, 1.35f, 0.76f}, {2.3f, 0.75f, 0.04f});
    m.addPart("Glass", MaterialSlot::Glass, Palette::Glass, glass.take(), kWaist, "Body");
    MeshBuilder lights;
    lights.setColor(st.chestLights);
    for (float side : {1.0f, -1.0f}) lights.box({side * 0.9f, 0.8f, 0.76f}, {0.45f, 0.2f, 0.06f});
    m.addPart("Lights", MaterialSlot::Light, Palette::White, lights.take(), kWaist, "Body");
    MeshBuilder stickers;
    stickers.box({0, 1.82f, 0.76f}, {1.6f, 0.12f, 0.03f});
    for (float side : {1.0f, -1.0f}) stickers.box({side * 1.455f, 1.0f, 0}, {0.03f, 0.15f, 1.3f});
    m.addPart("Stickers", MaterialSlot::Sticker, st.sticker, stickers.take(), kWaist, "Body");

    MeshBuilder head;
    head.setColor(kJoint);
    head.cylinder({0, 0.1f, 0}, 0.25f, 0.2f, 8);
    head.setColor(Palette::White);
    head.bevelBox({0, 0.52f, 0}, {0.95f, 0.75f, 0.9f}, 0.1f);
    if (st.spiky) {
        for (float side : {1.0f, -1.0f}) {
            // The sign of the angle follows side, so both horns lean outward by 25 degrees.
            head.setTransform(Vec3(side * 0.32f, 0.85f, 0), glm::angleAxis(glm::radians(-25.0f * side), Vec3(0, 0, 1)));
            head.cone(Vec3(0.0f), 0.12f, 0.55f, 6);  // horns
        }
    } else {
        head.bevelBox({0, 0.95f, -0.05f}, {0.12f, 0.2f, 0.6f}, 0.03f);  // crest
    }
    m.addPart("Head", MaterialSlot::Body, st.paint, head.take(), kNeck);
    MeshBuilder eyes;
    eyes.box({0, 0.58f, 0.46f}, {0.7f, 0.16f, 0.04f});
    m.addPart("Eyes", MaterialSlot::Light, st.eyes, eyes.take(), kNeck, "Head");

    for (float side : {1.0f, -1.0f}) {
        const std::string tag = side > 0 ? "R" : "L";
        m.addPart("Arm" + tag, MaterialSlot::Body, st.paint, arm(st, side), mirrored(kShoulder, side));
        m.addPart("Leg" + tag, MaterialSlot::Body, st.paint, leg(st, side), mirrored(kHip, side));
        // A bus wheel on the outside of each shin keeps the robot recognisably the bus.
        MeshBuilder tyre;
        // Lays the cylinder's axis along X. At 0.24 wide and centred 0.6 out, the wheel starts at
        // 0.48, just clear of the shin's side at 0.475.
        tyre.setTransform({side * 0.6f, -1.75f, 0}, glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
        tyre.cylinder(Vec3(0.0f), 0.42f, 0.24f, 10);
        m.addPart("Tyre" + tag, MaterialSlot::Tyre, Palette::Tyre, tyre.take(), mirrored(kHip, side), "Leg" + tag);
    }

    if (st.spiky) {
        MeshBuilder spikes;
        // Turns +Y to -Z so the tips point backward. The bases sit at -0.7, just inside the
        // torso's back face at -0.75, which leaves no gap.
        const Quat back = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
        for (Vec3 at : {Vec3(0, 1.6f, -0.7f), Vec3(0.7f, 1.3f, -0.7f), Vec3(-0.7f, 1.3f, -0.7f)}) {
            spikes.setTransform(at, back);
            spikes.cone(Vec3(0.0f), 0.2f, 0.8f, 6);
        }
        m.addPart("Spikes", MaterialSlot::Metal, Palette::Metal, spikes.take(), kWaist, "Body");
    }
    return m;
}

}

Model RobotModels::robot() {
    return build({"robot", Palette::BusRed, Palette::Thruster, Palette::HeadLight, Palette::White, false});
}

Model RobotModels::robotEnemy() {
    return build({"robot.enemy", Palette::RobotEnemyPaint, Palette::EnemyRed, Palette::EnemyRed, Palette::EnemyRed,
                  true});
}

}
