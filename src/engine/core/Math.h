/*
 * Small value types for positions, colours, rectangles, rotations and affine transforms, with the
 * arithmetic that joins them. Their defaults are neutral: zero vectors, an empty rectangle, opaque
 * white, no rotation and the identity matrix, so returning {} from a rotation function means "no
 * turn". Equality compares floats exactly, so results reached by different arithmetic may differ.
 * A Quaternion is turned into a Matrix by TRS, which then maps points and vectors.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace meow {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // `s` must not be zero for a finite result.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of use: a Vec2 can be passed wherever a Vec3 is expected and lands on z =
  // 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Maps 0..255 to 0..1 without clamping: (255, 51, 0) becomes (1, 0.2, 0) with alpha 1.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Tints per channel, alpha included; white leaves the other colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  constexpr bool Contains(Vec2 p) const {
    // Edges count as inside, so a point on the border of two touching rectangles is in both.
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
  // The smallest rect holding the points' x and y.
  static Rect Enclosing(std::span<const Vec3> points);
};

struct Quaternion {
  // The identity rotation. Rotate and ToEuler expect unit length, which AngleAxis and Euler
  // produce up to rounding.
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Euler(Vec3 degrees);  // applied z, then x, then y
  static Quaternion AngleAxis(float degrees, Vec3 axis);
  Quaternion operator*(const Quaternion& o) const;
  Vec3 Rotate(Vec3 v) const;
  Vec3 ToEuler() const;
  bool operator==(const Quaternion&) const = default;
};

// Affine 3D transform as a 3x4 matrix (rotation/scale columns plus translation).
struct Matrix {
  // Indexed [row][column], with the translation in column 3; starts as the identity.
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Matrix TRS(Vec3 t, const Quaternion& r, Vec3 s);
  Matrix operator*(const Matrix& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Matrix Inverse() const;
  Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

// `t` is not clamped: Lerp(10, 20, 1.5) gives 25. Pass it through Clamp01 to stay between the
// ends.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Per component.
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace meow
