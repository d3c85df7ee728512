#pragma once
// Vector and rotation types shared by every engine module and the game.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear colour with alpha, components 0..1.
struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Colour&) const = default;
};

// Interpolation factors are clamped to 0..1, as game code relies on.
float clamp01(float t);
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
Colour lerp(const Colour& a, const Colour& b, float t);

// Rotation from Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
Quat eulerDegrees(const Vec3& degrees);
Vec3 toEulerDegrees(const Quat& rotation);

}  // namespace engine
