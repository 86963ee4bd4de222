#pragma once
// Dynamic bounding-volume tree over axis-aligned boxes: the broad phase of PhysicsWorld.
//
// Design note. Needs: queries whose cost follows what they touch (not the level's size), cheap
// updates for moving proxies, no allocation once the proxies exist. Leaves hold one box each;
// inner nodes hold the union of their children. Insertion walks down choosing the child whose
// box grows the least (a perimeter heuristic), then AVL rotations keep the height within
// about 1.44 log2(n), which bounds the fixed traversal stacks below. Removal frees the leaf's
// parent into a free list that later insertions reuse, so moving a proxy never allocates.
// Queries are bound by memory latency, so each node keeps only what a query reads (its box and
// children: 24 bytes) apart from the links that updates need, and rebuild() lays a whole tree
// out again top-down (median splits, depth-first order) so that a query's path through it
// touches few cache lines; proxy ids survive a rebuild. The owner decides how tight the stored
// boxes are (static geometry: exact; moving: padded) and when to rebuild.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/physics/aabb.h"

namespace bm::physics {

class AabbTree {
public:
    static constexpr int32_t kNull = -1;

    // Returns the proxy id; `item` (below 2^31) is handed back by the queries.
    int32_t createProxy(const Aabb& box, uint32_t item);
    void destroyProxy(int32_t proxy);
    // Stores a new box for the proxy and re-inserts it.
    void moveProxy(int32_t proxy, const Aabb& box);
    const Aabb& box(int32_t proxy) const { return node(proxies_[static_cast<std::size_t>(proxy)]).box; }
    uint32_t item(int32_t proxy) const {
        return static_cast<uint32_t>(node(proxies_[static_cast<std::size_t>(proxy)]).child2);
    }

    // Room for this many proxies, and for rebuilding them, without growing.
    void reserve(std::size_t proxies);
    // Rebuilds the tree from its leaves; allocates only when the tree has grown since the last
    // rebuild. The result is balanced, so later updates keep working as before.
    void rebuild();
    // Proxies created, moved or destroyed since the last rebuild.
    int changesSinceRebuild() const { return changes_; }
    int height() const { return root_ == kNull ? 0 : link(root_).height + 1; }
    int proxyCount() const { return proxyCount_; }
    // Checks the links, heights, balance and boxes; for tests.
    bool isConsistent() const;

    // Calls visit(item) for every proxy whose box overlaps `box`; visit returns false to stop.
    template <class Visit>
    void query(const Aabb& box, Visit&& visit) const;

    // Walks the proxies whose boxes the segment origin + t * delta, t in [0, maxFraction],
    // crosses, nearest box entry first. visit(item, maxFraction) returns the new maxFraction,
    // so a caller that found a hit can shrink the segment and prune the rest.
    template <class Visit>
    void rayCast(Vec2 origin, Vec2 delta, float maxFraction, Visit&& visit) const;

private:
    // Inner nodes are at most 1.44 log2(n) deep: 128 entries cover any tree that fits in memory.
    static constexpr int kStackSize = 128;

    // What queries read. A leaf has child1 == kNull and keeps its item in child2.
    struct Node {
        Aabb box;
        int32_t child1 = kNull;
        int32_t child2 = kNull;
        bool isLeaf() const { return child1 == kNull; }
    };
    // What updates read.
    struct Link {
        int32_t parent = kNull;  // next free node while on the free list
        int32_t height = 0;      // leaves 0; -1 while free
        int32_t proxy = kNull;   // leaves: their proxy id
    };

    Node& node(int32_t id) { return nodes_[static_cast<std::size_t>(id)]; }
    const Node& node(int32_t id) const { return nodes_[static_cast<std::size_t>(id)]; }
    Link& link(int32_t id) { return links_[static_cast<std::size_t>(id)]; }
    const Link& link(int32_t id) const { return links_[static_cast<std::size_t>(id)]; }
    int32_t& proxyNode(int32_t proxy) { return proxies_[static_cast<std::size_t>(proxy)]; }
    int32_t allocateNode();
    void freeNode(int32_t id);
    void insertLeaf(int32_t leaf);
    void removeLeaf(int32_t leaf);
    int32_t balance(int32_t a);
    void refitUpward(int32_t from);
    int32_t buildRange(std::size_t begin, std::size_t end, int32_t parent);
    int checkSubtree(int32_t id, int32_t parent, bool& ok) const;

    // Entry parameter of the segment into `box`, or +infinity when it misses.
    static float segmentEntry(const Aabb& box, Vec2 origin, Vec2 inverse, Vec2 delta, float maxFraction);

    std::vector<Node> nodes_;
    std::vector<Link> links_;
    // Proxy id -> node; a free id holds -(next free id + 2), so every free entry is negative.
    std::vector<int32_t> proxies_;
    int32_t freeProxy_ = kNull;
    int32_t root_ = kNull;
    int32_t freeList_ = kNull;
    int proxyCount_ = 0;
    int changes_ = 0;
    // Rebuild buffers, kept to avoid allocating at every rebuild.
    struct Placement {
        Vec2 centre;  // twice the box centre: only the order matters
        int32_t proxy;
    };
    std::vector<Node> spareNodes_;
    std::vector<Link> spareLinks_;
    std::vector<Placement> order_;
};

template <class Visit>
void AabbTree::query(const Aabb& box, Visit&& visit) const {
    if (root_ == kNull) return;
    std::array<int32_t, kStackSize> stack;
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
        const Node& n = node(stack[static_cast<std::size_t>(--top)]);
        if (!n.box.overlaps(box)) continue;
        if (n.isLeaf()) {
            if (!visit(static_cast<uint32_t>(n.child2))) return;
        } else if (top + 2 <= kStackSize) {
            // child2 first, so child1 (next in memory after a rebuild) is visited next.
            stack[static_cast<std::size_t>(top++)] = n.child2;
            stack[static_cast<std::size_t>(top++)] = n.child1;
        }
    }
}

inline float AabbTree::segmentEntry(const Aabb& box, Vec2 origin, Vec2 inverse, Vec2 delta, float maxFraction) {
    constexpr float kMiss = std::numeric_limits<float>::infinity();
    float tMin = 0.0f;
    float tMax = maxFraction;
    // Per axis: a segment parallel to the slab must start inside it; otherwise clip.
    if (delta.x == 0.0f) {
        if (origin.x < box.min.x || origin.x > box.max.x) return kMiss;
    } else {
        float t1 = (box.min.x - origin.x) * inverse.x;
        float t2 = (box.max.x - origin.x) * inverse.x;
        tMin = std::max(tMin, std::min(t1, t2));
        tMax = std::min(tMax, std::max(t1, t2));
    }
    if (delta.y == 0.0f) {
        if (origin.y < box.min.y || origin.y > box.max.y) return kMiss;
    } else {
        float t1 = (box.min.y - origin.y) * inverse.y;
        float t2 = (box.max.y - origin.y) * inverse.y;
        tMin = std::max(tMin, std::min(t1, t2));
        tMax = std::min(tMax, std::max(t1, t2));
    }
    return tMin <= tMax ? tMin : kMiss;
}

template <class Visit>
void AabbTree::rayCast(Vec2 origin, Vec2 delta, float maxFraction, Visit&& visit) const {
    if (root_ == kNull) return;
    Vec2 inverse{delta.x != 0.0f ? 1.0f / delta.x : 0.0f, delta.y != 0.0f ? 1.0f / delta.y : 0.0f};
    struct Entry {
        int32_t id;
        float entry;
    };
    std::array<Entry, kStackSize> stack;
    int top = 0;
    float rootEntry = segmentEntry(node(root_).box, origin, inverse, delta, maxFraction);
    if (!(rootEntry <= maxFraction)) return;
    stack[top++] = {root_, rootEntry};
    while (top > 0) {
        Entry e = stack[static_cast<std::size_t>(--top)];
        if (e.entry > maxFraction) continue;
        const Node& n = node(e.id);
        if (n.isLeaf()) {
            maxFraction = visit(static_cast<uint32_t>(n.child2), maxFraction);
            continue;
        }
        float t1 = segmentEntry(node(n.child1).box, origin, inverse, delta, maxFraction);
        float t2 = segmentEntry(node(n.child2).box, origin, inverse, delta, maxFraction);
        int32_t near = n.child1;
        int32_t far = n.child2;
        if (t2 < t1) {
            std::swap(t1, t2);
            std::swap(near, far);
        }
        // Push the farther child first so the nearer one is explored first.
        if (t2 <= maxFraction && top < kStackSize) stack[static_cast<std::size_t>(top++)] = {far, t2};
        if (t1 <= maxFraction && top < kStackSize) stack[static_cast<std::size_t>(top++)] = {near, t1};
    }
}

}  // namespace bm::physics
