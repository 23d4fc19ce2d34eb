/*
 * Solves a ray segment against a box, sphere or capsule in closed form. The segment is moved into
 * the shape's own space with its direction left at full length, so the t a solver finds is already
 * the fraction along the segment. A solver returns false for a miss or a start inside, and the
 * caller's outputs are written on success alone, so earlier values survive a failure.
 */
#include "platform/physics/ExactRay.h"

#include <algorithm>
#include <cmath>

namespace trelm {
namespace {

constexpr btScalar kTiny = btScalar(1e-12);

// Entry of o + t d (local space) into the box of half extents `half`, t in 0..1.
bool enterBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the ray is either outside
        // the slab for good or not limited by it.
        if (std::abs(d[i]) < kTiny) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        // With half 1, o -3 and d 4 the slab is entered at 0.5 and left at 1.
        btScalar in = (-half[i] - o[i]) / d[i], out = (half[i] - o[i]) / d[i];
        btScalar s = -1;  // through the face on the negative side
        if (in > out) {
            std::swap(in, out);
            s = 1;
        }
        // The box is entered where the last of the three slabs is; on a tie the lower axis keeps
        // the normal.
        if (in > enter) {
            enter = in;
            axis = i;
            side = s;
        }
        leave = std::min(leave, out);
    }
    // No axis means a segment without length; a negative entry means the start is inside or past
    // the box.
    if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

// Entry of o + t d into the sphere of radius r about c.
bool enterSphere(const btVector3& c, btScalar r, const btVector3& o, const btVector3& d, btScalar& t) {
    const btVector3 m = o - c;
    // Terms of a t² + 2bt + k = 0. With r 1, m (-3,0,0) and d (4,0,0): a 16, b -12, k 8, disc 16,
    // so t is 0.5.
    const btScalar a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
    if (k < 0 || a < kTiny) return false;  // starts inside
    const btScalar disc = b * b - a * k;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1;
}

// Entry into a capsule along `axis` with cylinder half-length `half` and radius r.
bool enterCapsule(int axis, btScalar half, btScalar r, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n) {
    btVector3 up(0, 0, 0);
    up[axis] = 1;
    const btScalar along = std::clamp(o[axis], -half, half);
    if ((o - up * along).length2() <= r * r) return false;  // starts inside
    bool found = false;
    // The side: the infinite cylinder, kept where it lies between the caps.
    const btVector3 op = o - up * o[axis], dp = d - up * d[axis];
    const btScalar a = dp.dot(dp);
    // A segment along the axis cannot come in through the side, which leaves the caps.
    if (a > kTiny) {
        const btScalar b = op.dot(dp), k = op.dot(op) - r * r;
        const btScalar disc = b * b - a * k;
        if (disc >= 0) {
            const btScalar ts = (-b - std::sqrt(disc)) / a;
            const btScalar y = o[axis] + ts * d[axis];
            if (ts >= 0 && ts <= 1 && std::abs(y) <= half) {
                t = ts;
                n = (op + dp * ts) / r;
                found = true;
            }
        }
    }
    // Whole spheres will do: from outside, their inner halves are reached after the side or the
    // other cap, so the nearest hit is the true one.
    for (btScalar end : {-half, half}) {
        btScalar ts;
        const btVector3 c = up * end;
        if (enterSphere(c, r, o, d, ts) && (!found || ts < t)) {
            t = ts;
            n = (o + d * ts - c) / r;
            found = true;
        }
    }
    return found;
}

}

bool hasExactRay(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool exactRayEntry(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal) {
    // The inverse transposes the basis, so pose must be rotation and translation without scale.
    const btTransform inv = pose.inverse();
    const btVector3 o = inv * from;
    const btVector3 d = inv.getBasis() * (to - from);
    btScalar t = 0;
    btVector3 n(0, 1, 0);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            if (!enterBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, t, n)) return false;
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            if (!enterSphere(btVector3(0, 0, 0), r, o, d, t)) return false;
            n = (o + d * t) / r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            if (!enterCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius(), o, d, t, n)) return false;
            break;
        }
        default: return false;
    }
    fraction = t;
    normal = pose.getBasis() * n;
    return true;
}

}
