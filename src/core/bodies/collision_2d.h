#pragma once
// What a contact report tells the behaviours of one side.
#include "core/math/vec2.h"

namespace bm {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other side's collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    GameObject* gameObject = nullptr;     // the other side's object
    Rigidbody2D* rigidbody = nullptr;     // the other side's body, if any
    // Unit normal of the contact, pointing from the other side toward this one.
    Vec2 normal{};
    Vec2 point{};
};

}  // namespace bm
