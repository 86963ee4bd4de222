#pragma once
// Weak reference to a scene object or component. It tests false once the target
// is destroyed; using a dead reference throws, which ends the current hook only.
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "core/scene/object.h"

namespace bm {

class MissingReference : public std::runtime_error {
public:
    MissingReference() : std::runtime_error("reference to a missing or destroyed object") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    explicit operator bool() const { return ptr_ != nullptr && !life_.expired(); }
    T* get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T& deref() const {
        if (!*this) throw MissingReference();
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace bm
