#include "core/physics/aabb_tree.h"

#include <algorithm>
#include <cstdlib>

namespace bm::physics {

int32_t AabbTree::allocateNode() {
    if (freeList_ == kNull) {
        nodes_.push_back(Node{});
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    int32_t id = freeList_;
    freeList_ = node(id).parent;
    node(id) = Node{};
    return id;
}

void AabbTree::freeNode(int32_t id) {
    Node& n = node(id);
    n.parent = freeList_;
    n.child1 = kNull;
    n.child2 = kNull;
    n.height = -1;
    freeList_ = id;
}

int32_t AabbTree::createProxy(const Aabb& box, uint32_t item) {
    int32_t id = allocateNode();
    Node& n = node(id);
    n.box = box;
    n.item = item;
    n.height = 0;
    insertLeaf(id);
    ++proxyCount_;
    return id;
}

void AabbTree::destroyProxy(int32_t proxy) {
    removeLeaf(proxy);
    freeNode(proxy);
    --proxyCount_;
}

void AabbTree::moveProxy(int32_t proxy, const Aabb& box) {
    removeLeaf(proxy);
    node(proxy).box = box;
    insertLeaf(proxy);
}

void AabbTree::insertLeaf(int32_t leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        node(leaf).parent = kNull;
        return;
    }
    const Aabb box = node(leaf).box;

    // Walk down while descending is cheaper than pairing the leaf with the current node.
    int32_t index = root_;
    while (!node(index).isLeaf()) {
        const Node& n = node(index);
        float area = n.box.perimeter();
        float combined = n.box.merged(box).perimeter();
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
        index = cost1 <= cost2 ? n.child1 : n.child2;
    }

    int32_t sibling = index;
    int32_t oldParent = node(sibling).parent;
    int32_t newParent = allocateNode();
    {
        Node& p = node(newParent);
        p.parent = oldParent;
        p.box = node(sibling).box.merged(box);
        p.height = node(sibling).height + 1;
        p.child1 = sibling;
        p.child2 = leaf;
    }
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
    node(sibling).parent = newParent;
    node(leaf).parent = newParent;
    refitUpward(newParent);
}

void AabbTree::refitUpward(int32_t from) {
    int32_t index = from;
    while (index != kNull) {
        index = balance(index);
        Node& n = node(index);
        const Node& c1 = node(n.child1);
        const Node& c2 = node(n.child2);
        n.height = 1 + std::max(c1.height, c2.height);
        n.box = c1.box.merged(c2.box);
        index = n.parent;
    }
}

void AabbTree::removeLeaf(int32_t leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    int32_t parent = node(leaf).parent;
    int32_t grandParent = node(parent).parent;
    int32_t sibling = node(parent).child1 == leaf ? node(parent).child2 : node(parent).child1;
    if (grandParent == kNull) {
        root_ = sibling;
        node(sibling).parent = kNull;
        freeNode(parent);
        return;
    }
    Node& gp = node(grandParent);
    if (gp.child1 == parent) {
        gp.child1 = sibling;
    } else {
        gp.child2 = sibling;
    }
    node(sibling).parent = grandParent;
    freeNode(parent);
    refitUpward(grandParent);
}

// AVL rotation: when one child of `a` is two levels taller, the taller child takes a's place
// and a adopts the grandchild that keeps both sides within one level. Returns the subtree root.
int32_t AabbTree::balance(int32_t a) {
    Node& nodeA = node(a);
    if (nodeA.isLeaf() || nodeA.height < 2) return a;
    int32_t b = nodeA.child1;
    int32_t c = nodeA.child2;
    int32_t difference = node(c).height - node(b).height;
    if (difference >= -1 && difference <= 1) return a;

    // `up` is the taller child, `stay` the other one; `up` becomes the parent of `a`.
    bool rightHeavy = difference > 1;
    int32_t up = rightHeavy ? c : b;
    int32_t stay = rightHeavy ? b : c;
    Node& nodeUp = node(up);
    int32_t f = nodeUp.child1;
    int32_t g = nodeUp.child2;

    nodeUp.child1 = a;
    nodeUp.parent = nodeA.parent;
    nodeA.parent = up;
    if (nodeUp.parent != kNull) {
        Node& p = node(nodeUp.parent);
        if (p.child1 == a) {
            p.child1 = up;
        } else {
            p.child2 = up;
        }
    } else {
        root_ = up;
    }

    // The taller grandchild stays under `up`; the shorter one moves under `a`.
    int32_t keep = node(f).height > node(g).height ? f : g;
    int32_t give = keep == f ? g : f;
    nodeUp.child2 = keep;
    if (rightHeavy) {
        nodeA.child2 = give;
    } else {
        nodeA.child1 = give;
    }
    node(give).parent = a;
    nodeA.box = node(stay).box.merged(node(give).box);
    nodeA.height = 1 + std::max(node(stay).height, node(give).height);
    nodeUp.box = nodeA.box.merged(node(keep).box);
    nodeUp.height = 1 + std::max(nodeA.height, node(keep).height);
    return up;
}

int AabbTree::checkSubtree(int32_t id, int32_t parent, bool& ok) const {
    const Node& n = node(id);
    if (n.parent != parent) ok = false;
    if (n.isLeaf()) {
        if (n.height != 0 || n.child2 != kNull) ok = false;
        return 1;
    }
    int leaves = checkSubtree(n.child1, id, ok) + checkSubtree(n.child2, id, ok);
    const Node& c1 = node(n.child1);
    const Node& c2 = node(n.child2);
    if (n.height != 1 + std::max(c1.height, c2.height)) ok = false;
    if (std::abs(c1.height - c2.height) > 1) ok = false;
    Aabb expected = c1.box.merged(c2.box);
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
