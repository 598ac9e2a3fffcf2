/*
 * Does the rotation, angle and random-number work behind the shared maths header. QuatFromEuler
 * and EulerFromQuat rely on the same axis order, so changing one means changing the other. The
 * random draws advance one generator state, so an extra draw shifts the results of those after it.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which fmod keeps and the second test lifts to 20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

Quat QuatFromEuler(const Vec3& deg) {
    const Vec3 r = glm::radians(deg);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

static float Wrap360(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which must come out as 0.
    if (d >= 360.f) d -= 360.f;
    return d;
}

Vec3 EulerFromQuat(const Quat& q) {
    // R = Ry * Rx * Rz; glm's YXZ extraction matches that order.
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1), f);  // looking straight up or down
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

uint64_t Random::Next() {
    // xorshift64*: small, fast and the same on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

int Random::Range(int min, int max) {
    // An empty range draws nothing, so the sequence does not advance.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest result stays below 1.
    return static_cast<float>((Next() >> 40) * (1.0 / 16777216.0));
}

float Random::Range(float min, float max) {
    return min + (max - min) * static_cast<float>((Next() >> 40) / 16777215.0);
}

Random& GameRandom() {
    static Random r;
    return r;
}

}  // namespace engine
