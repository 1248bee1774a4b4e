/*
 * Implements the bounding rectangle, quaternion rotations and affine matrices. Angles come in and
 * go out in degrees and are radians only inside. Products act right to left: a * b applies b
 * first, for quaternions and matrices alike. TRS builds its columns with Quaternion::Rotate, and
 * Inverse reuses MultiplyVector for its translation.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace meow {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Rect Rect::Enclosing(std::span<const Vec3> points) {
  if (points.empty()) return {};
  // Seeded from the first point, not zero, so (2, 3) and (5, 7) give {2, 3, 3, 4} instead of
  // stretching to the origin.
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Vec3& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
  float len = axis.Length();
  if (len == 0) return {};
  float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length normalises the axis: 90 degrees about (0, 0, 2) gives z = w = 0.707, as
  // for (0, 0, 1).
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vec3 d) {
  // ToEuler is derived from this factor order, so the two must change together.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quaternion::Rotate(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  // Holds for unit quaternions only; nothing here normalises. For 90 degrees about z and v = (1,
  // 0, 0), t is (0, 1.414, 0) and the result (0, 1, 0).
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Vec3 Quaternion::ToEuler() const {
  // Inverse of Euler(): rotation order z, x, y.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value slightly past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Near 90 degrees of x (beyond about 89.2) the y and z turns share an axis and cannot be told
  // apart, so z becomes 0 and y takes the whole turn.
  if (std::abs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

Matrix Matrix::TRS(Vec3 t, const Quaternion& r, Vec3 s) {
  Matrix out;
  // Each column is a rotated axis times its scale, so a point is scaled first, then rotated, then
  // moved.
  Vec3 cx = r.Rotate({1, 0, 0}) * s.x;
  Vec3 cy = r.Rotate({0, 1, 0}) * s.y;
  Vec3 cz = r.Rotate({0, 0, 1}) * s.z;
  out.m[0][0] = cx.x; out.m[0][1] = cy.x; out.m[0][2] = cz.x; out.m[0][3] = t.x;
  out.m[1][0] = cx.y; out.m[1][1] = cy.y; out.m[1][2] = cz.y; out.m[1][3] = t.y;
  out.m[2][0] = cx.z; out.m[2][1] = cy.z; out.m[2][2] = cz.z; out.m[2][3] = t.z;
  return out;
}

Matrix Matrix::operator*(const Matrix& o) const {
  Matrix out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      // The unstored bottom row counts as 0 0 0 1, so this matrix's own translation enters only
      // the last column.
      if (j == 3) v += m[i][3];
      out.m[i][j] = v;
    }
  }
  return out;
}

Vec3 Matrix::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation, as suits directions and offsets.
Vec3 Matrix::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix Matrix::Inverse() const {
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
              a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Matrix out;
  // A matrix flattened by a zero scale has no inverse; the identity is returned instead.
  if (det == 0) return out;
  float inv = 1.0f / det;
  out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // Undoing p -> A p + t needs -(A^-1 t), so the 3x3 part must be filled in first. Scale 2 with
  // translation (4, 0, 0) inverts to scale 0.5 with translation (-2, 0, 0).
  Vec3 t = out.MultiplyVector({a[0][3], a[1][3], a[2][3]});
  out.m[0][3] = -t.x;
  out.m[1][3] = -t.y;
  out.m[2][3] = -t.z;
  return out;
}

}  // namespace meow
