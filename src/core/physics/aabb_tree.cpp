/*
 * Keeps a binary tree of boxes balanced while leaves come and go. Creating a proxy ends in
 * insertLeaf, destroying one starts with removeLeaf, and moving one does both; changes then climb
 * to the root through refitUpward, which rotates and restores heights and boxes. Nodes and links
 * are parallel arrays under one index, and proxies_ maps stable proxy ids to those indices. A
 * rebuild writes a fresh tree into the spare arrays, then swaps them in.
 */
#include "core/physics/aabb_tree.h"

#include <algorithm>
#include <cstdlib>

namespace bm::physics {

// A tree with n leaves has n - 1 inner nodes, so 2n slots hold the 2n - 1 nodes of the live tree
// and of its rebuild copy.
void AabbTree::reserve(std::size_t proxies) {
    nodes_.reserve(2 * proxies);
    links_.reserve(2 * proxies);
    proxies_.reserve(proxies);
    spareNodes_.reserve(2 * proxies);
    spareLinks_.reserve(2 * proxies);
    order_.reserve(proxies);
}

// Growing here can reallocate nodes_ and links_, so a Node or Link reference taken before the call
// may dangle after it; insertLeaf therefore copies the leaf's box and keeps indices.
int32_t AabbTree::allocateNode() {
    if (freeList_ == kNull) {
        nodes_.emplace_back();
        links_.emplace_back();
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    int32_t id = freeList_;
    freeList_ = link(id).parent;
    node(id) = Node{};
    link(id) = Link{};
    return id;
}

void AabbTree::freeNode(int32_t id) {
    node(id) = Node{};
    link(id) = {freeList_, -1, kNull};
    freeList_ = id;
}

int32_t AabbTree::createProxy(const Aabb& box, uint32_t item) {
    int32_t proxy;
    if (freeProxy_ != kNull) {
        proxy = freeProxy_;
        // Undoes the encoding of destroyProxy. If 3 and then 5 were destroyed from an empty chain,
        // slot 3 holds -1 and slot 5 holds -5; this call hands out 5, and 5 - 2 = 3 becomes the
        // next free id.
        freeProxy_ = -proxyNode(proxy) - 2;
    } else {
        proxy = static_cast<int32_t>(proxies_.size());
        proxies_.push_back(kNull);
    }
    int32_t id = allocateNode();
    node(id) = {box, kNull, static_cast<int32_t>(item)};
    link(id) = {kNull, 0, proxy};
    proxyNode(proxy) = id;
    insertLeaf(id);
    ++proxyCount_;
    ++changes_;
    return proxy;
}

void AabbTree::destroyProxy(int32_t proxy) {
    int32_t id = proxyNode(proxy);
    removeLeaf(id);
    freeNode(id);
    proxyNode(proxy) = -freeProxy_ - 2;
    freeProxy_ = proxy;
    --proxyCount_;
    ++changes_;
}

// The leaf keeps its node index through removal and insertion, so neither the proxy's entry nor
// its item has to be written again.
void AabbTree::moveProxy(int32_t proxy, const Aabb& box) {
    int32_t id = proxyNode(proxy);
    removeLeaf(id);
    node(id).box = box;
    insertLeaf(id);
    ++changes_;
}

void AabbTree::insertLeaf(int32_t leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        link(leaf).parent = kNull;
        return;
    }
    const Aabb box = node(leaf).box;

    // Walk down while descending is cheaper than pairing the leaf with the current node.
    int32_t index = root_;
    while (!node(index).isLeaf()) {
        const Node& n = node(index);
        float area = n.box.perimeter();
        float combined = n.box.merged(box).perimeter();
        // Cost of pairing here. Say this node's perimeter is 12 and grows to 16 with the leaf:
        // pairing costs 32 and inheritance is 8. A leaf child whose merged perimeter is 10 costs
        // 10 + 8 = 18, so the walk descends.
        float cost = 2.0f * combined;
        // Every ancestor grows by this much whichever way we go.
        float inheritance = 2.0f * (combined - area);
        auto childCost = [&](int32_t child) {
            const Node& c = node(child);
            float grown = c.box.merged(box).perimeter();
            return c.isLeaf() ? grown + inheritance : grown - c.box.perimeter() + inheritance;
        };
        float cost1 = childCost(n.child1);
        float cost2 = childCost(n.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }

    int32_t sibling = index;
    int32_t oldParent = link(sibling).parent;
    int32_t newParent = allocateNode();
    node(newParent) = {node(sibling).box.merged(box), sibling, leaf};
    link(newParent) = {oldParent, link(sibling).height + 1, kNull};
    if (oldParent != kNull) {
        Node& op = node(oldParent);
        if (op.child1 == sibling) {
            op.child1 = newParent;
        } else {
            op.child2 = newParent;
        }
    } else {
        root_ = newParent;
    }
    link(sibling).parent = newParent;
    link(leaf).parent = newParent;
    refitUpward(newParent);
}

// Children are final before their parent is handled. balance comes first and may put another node
// at this position, so the height, the box and the next step up use the index it returns.
void AabbTree::refitUpward(int32_t from) {
    int32_t index = from;
    while (index != kNull) {
        index = balance(index);
        Node& n = node(index);
        link(index).height = 1 + std::max(link(n.child1).height, link(n.child2).height);
        n.box = node(n.child1).box.merged(node(n.child2).box);
        index = link(index).parent;
    }
}

// Lets the sibling replace the shared parent, which goes to the free list. The leaf's own node
// stays allocated with a stale parent link: moveProxy reinserts it and destroyProxy frees it.
void AabbTree::removeLeaf(int32_t leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    int32_t parent = link(leaf).parent;
    int32_t grandParent = link(parent).parent;
    int32_t sibling = node(parent).child1 == leaf ? node(parent).child2 : node(parent).child1;
    if (grandParent == kNull) {
        root_ = sibling;
        link(sibling).parent = kNull;
        freeNode(parent);
        return;
    }
    Node& gp = node(grandParent);
    if (gp.child1 == parent) {
        gp.child1 = sibling;
    } else {
        gp.child2 = sibling;
    }
    link(sibling).parent = grandParent;
    freeNode(parent);
    refitUpward(grandParent);
}

// AVL rotation: when one child of `a` is two levels taller, the taller child takes a's place
// and a adopts the grandchild that keeps both sides within one level. Returns the subtree root.
int32_t AabbTree::balance(int32_t a) {
    // The height of a may still be from before the change. At 1 both its children were leaves, and
    // one insertion sets them at most one level apart, so no rotation is needed.
    if (node(a).isLeaf() || link(a).height < 2) return a;
    int32_t b = node(a).child1;
    int32_t c = node(a).child2;
    int32_t difference = link(c).height - link(b).height;
    if (difference >= -1 && difference <= 1) return a;

    // `up` is the taller child, `stay` the other one; `up` becomes the parent of `a`.
    bool rightHeavy = difference > 1;
    int32_t up = rightHeavy ? c : b;
    int32_t stay = rightHeavy ? b : c;
    int32_t f = node(up).child1;
    int32_t g = node(up).child2;

    node(up).child1 = a;
    link(up).parent = link(a).parent;
    link(a).parent = up;
    int32_t above = link(up).parent;
    if (above != kNull) {
        Node& p = node(above);
        if (p.child1 == a) {
            p.child1 = up;
        } else {
            p.child2 = up;
        }
    } else {
        root_ = up;
    }

    // The taller grandchild stays under `up`; the shorter one moves under `a`.
    int32_t keep = link(f).height > link(g).height ? f : g;
    // Child order carries no meaning in this tree, so either grandchild may move and one rotation
    // suffices. With stay at height 0 and grandchildren at 1 and 0, a ends at height 1 and up at
    // 2; with both at 1, they end at 2 and 3.
    int32_t give = keep == f ? g : f;
    node(up).child2 = keep;
    if (rightHeavy) {
        node(a).child2 = give;
    } else {
        node(a).child1 = give;
    }
    link(give).parent = a;
    node(a).box = node(stay).box.merged(node(give).box);
    link(a).height = 1 + std::max(link(stay).height, link(give).height);
    node(up).box = node(a).box.merged(node(keep).box);
    link(up).height = 1 + std::max(link(a).height, link(keep).height);
    return up;
}

void AabbTree::rebuild() {
    changes_ = 0;
    order_.clear();
    for (std::size_t p = 0; p < proxies_.size(); ++p) {
        if (proxies_[p] < 0) continue;
        const Aabb& b = nodes_[static_cast<std::size_t>(proxies_[p])].box;
        order_.push_back({{b.min.x + b.max.x, b.min.y + b.max.y}, static_cast<int32_t>(p)});
    }
    spareNodes_.clear();
    spareLinks_.clear();
    spareNodes_.reserve(nodes_.capacity());
    spareLinks_.reserve(links_.capacity());
    root_ = order_.empty() ? kNull : buildRange(0, order_.size(), kNull);
    nodes_.swap(spareNodes_);
    links_.swap(spareLinks_);
    freeList_ = kNull;
}

// Builds the subtree over the proxies order_[begin, end) into the spare buffers, parent first
// and then each child's whole subtree (depth-first), and points their proxies at the new leaves.
int32_t AabbTree::buildRange(std::size_t begin, std::size_t end, int32_t parent) {
    int32_t id = static_cast<int32_t>(spareNodes_.size());
    spareNodes_.emplace_back();
    spareLinks_.emplace_back();
    if (end - begin == 1) {
        int32_t proxy = order_[begin].proxy;
        // Reads the old leaf through the proxy before the lines below redirect it to the new
        // index; nodes_ stays untouched until rebuild swaps.
        spareNodes_[static_cast<std::size_t>(id)] = node(proxyNode(proxy));
        spareLinks_[static_cast<std::size_t>(id)] = {parent, 0, proxy};
        proxyNode(proxy) = id;
        return id;
    }
    // Split at the median of the box centres along the wider spread of centres.
    Vec2 low = order_[begin].centre;
    Vec2 high = low;
    for (std::size_t i = begin + 1; i < end; ++i) {
        Vec2 c = order_[i].centre;
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    bool alongX = high.x - low.x >= high.y - low.y;
    // The halves differ by at most one proxy, 5 splitting into 2 and 3, which keeps sibling
    // heights within one level. Neither is empty, since at least two proxies remain here.
    std::size_t middle = begin + (end - begin) / 2;
    auto first = order_.begin() + static_cast<std::ptrdiff_t>(begin);
    auto nth = order_.begin() + static_cast<std::ptrdiff_t>(middle);
    auto last = order_.begin() + static_cast<std::ptrdiff_t>(end);
    if (alongX) {
        std::nth_element(first, nth, last, [](const Placement& x, const Placement& y) {
            // Ids break ties, so even coinciding centres split the same way for the same proxies
            // and boxes.
            return x.centre.x < y.centre.x || (x.centre.x == y.centre.x && x.proxy < y.proxy);
        });
    } else {
        std::nth_element(first, nth, last, [](const Placement& x, const Placement& y) {
            return x.centre.y < y.centre.y || (x.centre.y == y.centre.y && x.proxy < y.proxy);
        });
    }
    int32_t child1 = buildRange(begin, middle, id);
    int32_t child2 = buildRange(middle, end, id);
    const std::size_t at = static_cast<std::size_t>(id);
    spareNodes_[at] = {
        spareNodes_[static_cast<std::size_t>(child1)].box.merged(spareNodes_[static_cast<std::size_t>(child2)].box),
        child1, child2};
    spareLinks_[at] = {parent,
                       1 + std::max(spareLinks_[static_cast<std::size_t>(child1)].height,
                                    spareLinks_[static_cast<std::size_t>(child2)].height),
                       kNull};
    return id;
}

// Returns the leaf count below id and only ever clears ok, so one failed check survives the whole
// recursion.
int AabbTree::checkSubtree(int32_t id, int32_t parent, bool& ok) const {
    const Node& n = node(id);
    const Link& l = link(id);
    if (l.parent != parent) ok = false;
    if (n.isLeaf()) {
        if (l.height != 0 || l.proxy < 0 || static_cast<std::size_t>(l.proxy) >= proxies_.size() ||
            proxies_[static_cast<std::size_t>(l.proxy)] != id) {
            ok = false;
        }
        return 1;
    }
    int leaves = checkSubtree(n.child1, id, ok) + checkSubtree(n.child2, id, ok);
    int h1 = link(n.child1).height;
    int h2 = link(n.child2).height;
    if (l.height != 1 + std::max(h1, h2)) ok = false;
    if (std::abs(h1 - h2) > 1) ok = false;
    Aabb expected = node(n.child1).box.merged(node(n.child2).box);
    // Exact comparison works because stored boxes come from the same min and max operations, which
    // add no rounding.
    if (!(expected.min == n.box.min) || !(expected.max == n.box.max)) ok = false;
    return leaves;
}

bool AabbTree::isConsistent() const {
    if (root_ == kNull) return proxyCount_ == 0;
    bool ok = true;
    int leaves = checkSubtree(root_, kNull, ok);
    return ok && leaves == proxyCount_;
}

}  // namespace bm::physics
