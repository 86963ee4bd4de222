#pragma once
// The callback the parallax controller raises when the main camera moves:
// a list of subscribers, each called with the camera's change (old minus new
// position) in x and y, world units, in the order they subscribed.
#include <functional>
#include <utility>
#include <vector>

namespace bm {

class ParallaxCameraDelegate {
public:
    using Callback = std::function<void(float positionChangeX, float positionChangeY)>;

    void subscribe(Callback callback) { subscribers_.push_back(std::move(callback)); }
    bool hasSubscribers() const { return !subscribers_.empty(); }
    void operator()(float positionChangeX, float positionChangeY) const {
        for (const Callback& c : subscribers_) c(positionChangeX, positionChangeY);
    }

private:
    std::vector<Callback> subscribers_;
};

}  // namespace bm
