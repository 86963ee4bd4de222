#include "core/scene/component.h"

#include "core/data/type_registry.h"
#include "core/scene/game_object.h"
#include "core/scene/scene_graph.h"

namespace bm {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not attached yet (the loader sets the flag first): the hooks follow when it is.
    if (owner_) owner_->graph().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

const std::string& Component::className() const {
    static const std::string kUnregistered = "Component";
    return classInfo_ ? classInfo_->name : kUnregistered;
}

}  // namespace bm
