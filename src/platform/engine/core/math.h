// Vectors, colours and boxes. Space is left-handed: x right, y up, z away from the camera. Angles are degrees.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace corvane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
// The real part comes first.
inline constexpr Quat kNoRotation{1, 0, 0, 0};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Maps 0 to 255 onto 0 to 1 without clamping, so 51 gives 0.2.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included; White leaves the other colour as it is.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    Vec2 min{0}, max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // True without width or height, and also when the corners have crossed, as Intersection can
    // leave them.
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    // Edges count as inside, so two boxes that touch both contain a point on their shared edge.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Boxes that lie apart give crossed corners: x from 0 to 2 with x from 5 to 6 gives min 5 and
    // max 2. Ask IsEmpty before using the size.
    Rect Intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    // An empty box is not skipped: its corners still stretch the result.
    Rect Union(const Rect& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    bool operator==(const Rect&) const = default;
};

struct Bounds {
    Vec3 min{0}, max{0};

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return Size() * 0.5f; }
    void Encapsulate(Vec3 point) { Encapsulate(Bounds{point, point}); }
    // Grows from what the box already holds, and a default one holds the origin, so begin with the
    // first point or box.
    void Encapsulate(const Bounds& o) { *this = {glm::min(min, o.min), glm::max(max, o.max)}; }
};

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Color has no addition or subtraction for the template below to use, so colours take this
// overload, also when they come through Lerp.
inline Color LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
T Lerp(const T& from, const T& to, float t) {
    // From 10 to 20 at 1.5 this gives 20, where LerpUnclamped gives 25.
    return LerpUnclamped(from, to, Clamp01(t));
}

// Lands exactly on `to` once that is within `maxStep`: from 2 to 10 by 3 gives 5, 8, then 10. A
// negative step leads away from `to`.
float MoveTowards(float from, float to, float maxStep);
// Moves along the straight line, so `maxStep` limits the distance covered, not the change on each
// axis.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// A critically damped approach that takes about `smoothTime`; `velocity` carries over between calls.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
// Each axis is damped on its own, with its own part of `velocity`.
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);
// The unit vector, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
// Each angle is within 0 to 360.
Vec3 ToEuler(const Quat& rotation);

}  // namespace corvane
