#pragma once
// A step of at most `maxStep` world units from `from` straight toward `to`,
// landing exactly on `to` when it is that close or closer.
#include "core/math/vec2.h"

namespace bm {

inline Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float distance = d.magnitude();
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + d / distance * maxStep;
}

}  // namespace bm
