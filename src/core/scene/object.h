#pragma once
// Base of everything a weak reference can point at. The liveness token is what
// makes `Ref<T>` test false once its target is destroyed.
#include <memory>

namespace bm {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool alive() const { return life_ != nullptr; }
    std::weak_ptr<char> lifeToken() const { return life_; }

protected:
    // Called by the scene graph when the object is removed for good.
    void markDestroyed() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace bm
