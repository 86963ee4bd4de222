/*
 * Stores only the placement relative to the parent and works out world values by multiplying
 * matrices up the parent chain on every call. World setters go the other way, through the inverse
 * of the parent's world matrix, and end in the local setters. Those ignore a value that is already
 * set and otherwise report to the owner.
 */
#include "core/scene/transform.h"

#include <cmath>
#include <numbers>

#include "core/scene/game_object.h"

namespace bm {

void Transform::setLocalPosition(Vec2 p) {
    if (p == localPosition_) return;
    // Must run before the assignment, while the old position can still be read.
    owner_.positionWillChange();
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(float rotationY, float rotationZ) {
    // fmod keeps the sign: 370 becomes 10 and -450 becomes -90, so stored angles lie strictly
    // between -360 and 360.
    float y = std::fmod(rotationY, 360.0f), z = std::fmod(rotationZ, 360.0f);
    if (y == localRotationY_ && z == localRotationZ_) return;
    localRotationY_ = y;
    localRotationZ_ = z;
    changed();
}

void Transform::rotate(float degreesY, float degreesZ) {
    setLocalRotation(localRotationY_ + degreesY, localRotationZ_ + degreesZ);
}

void Transform::setLocalScale(Vec2 s) {
    if (s == localScale_) return;
    localScale_ = s;
    changed();
}

Affine2 Transform::localMatrix() const {
    return Affine2::fromParts(localPosition_, localRotationY_, localRotationZ_, localScale_);
}

Affine2 Transform::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each ancestor multiplies from the left: the child's matrix C becomes P * C, then R * P * C
    // for parent P and root R.
    for (GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

void Transform::setPosition(Vec2 world) {
    GameObject* parent = owner_.parent();
    // With an unturned parent at (10, 0) scaled by 2, world (14, 0) is stored as local (2, 0).
    setLocalPosition(parent ? parent->transform().worldMatrix().inverse().apply(world) : world);
}

float Transform::rotationY() const { return worldMatrix().determinant() < 0 ? 180.0f : 0.0f; }

float Transform::rotationZ() const {
    Affine2 m = worldMatrix();
    // The y axis is never mirrored by a turn about y, so it carries the z angle.
    float deg = std::atan2(-m.yAxis.x * (m.determinant() < 0 ? -1.0f : 1.0f), m.yAxis.y) * 180.0f /
                std::numbers::pi_v<float>;
    // Also turns a negative zero into plain zero.
    if (std::fabs(deg) < 1e-4f) deg = 0.0f;
    return deg;
}

void Transform::setRotation(float rotationY, float rotationZ) {
    GameObject* parent = owner_.parent();
    if (!parent) {
        setLocalRotation(rotationY, rotationZ);
        return;
    }
    Affine2 parentLinear = parent->transform().worldMatrix();
    // Only directions matter for a rotation, so the parent's offset is dropped.
    parentLinear.translation = {};
    const Affine2 local = parentLinear.inverse() * Affine2::fromParts({}, rotationY, rotationZ, {1.0f, 1.0f});
    const bool mirrored = local.determinant() < 0;
    // As in rotationZ(): the local y axis carries the angle, mirrored or not.
    const float z = std::atan2(-local.yAxis.x * (mirrored ? -1.0f : 1.0f), local.yAxis.y) * 180.0f /
                    std::numbers::pi_v<float>;
    // Under a parent that only mirrors, a wanted world rotation of (0, 30) gives a mirrored local
    // matrix and is stored as (180, 30); the two mirrors cancel.
    setLocalRotation(mirrored ? 180.0f : 0.0f, std::fabs(z) < 1e-4f ? 0.0f : z);
}

void Transform::changed() { owner_.transformChanged(); }

}  // namespace bm
