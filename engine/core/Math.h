#pragma once
// Maths conventions shared by the engine and the game: Y up, Z forward, X right, angles in degrees,
// Euler rotations applied Z first, then X, then Y.
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear colour with alpha, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Constructors, so Color(r, g, b, a) compiles where parenthesised aggregates do not (clang 14).
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;
};

inline float Clamp01(float t) {
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// a + (b - a) * clamp(t, 0, 1).
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// Spherical interpolation with the fraction clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Whether two values hold the same bits (a zero's sign counts): for skipping work whose result would
/// come out the same to the bit. Only for types without padding (floats, vectors, quaternions).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
/// Rounds to the nearest whole number, halves to the even neighbour (99.5 -> 100, 98.5 -> 98).
int RoundHalfEven(double v);
/// Signed angle difference b - a wrapped into (-180, 180].
float DeltaAngle(float a, float b);

/// Rotation from Euler degrees: about Z first, then X, then Y.
Quat QuatFromEuler(const Vec3& degrees);
/// Euler degrees (each in [0, 360)) of a rotation, inverse of QuatFromEuler.
Vec3 EulerFromQuat(const Quat& q);
/// Rotation that looks along forward with the given up (Z forward).
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

/// Small deterministic generator for gameplay randomness (seedable for tests and the sim runner).
class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
    explicit Random(uint64_t seed = kDefaultSeed) : state_(seed ? seed : 1) {}
    void Seed(uint64_t seed) { state_ = seed ? seed : 1; }
    /// Uniform whole number in [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    /// Uniform float in [0, 1).
    float Value();

  private:
    uint64_t Next();
    uint64_t state_;
};

/// The run-wide gameplay generator; the sim runner seeds it.
Random& GameRandom();

}  // namespace engine
