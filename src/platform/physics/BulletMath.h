#pragma once
// Conversions between the engine's glm types and Bullet's. Only physics sources include this.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace trelm {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 position, const Quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline btTransform translation(const btVector3& v) { return btTransform(btQuaternion::getIdentity(), v); }

}
