#pragma once
// A label that fades out: each frame, while its opacity is above 0, it loses
// kStep of opacity and turns white. The step is per frame, not per second:
// about 100 frames from opaque to gone.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Text;

class FadeText : public Behaviour {
public:
    static void reflect(ClassBuilder<FadeText>& c);

    static constexpr float kStep = 0.01f;  // opacity per frame

    Ref<Text> textRef;  // the own label, fetched at creation
    float alpha = 0.0f;  // the label's opacity as last read

    void awake() override;
    void update() override;
};

}  // namespace bm
