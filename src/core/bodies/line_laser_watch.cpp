#include "core/bodies/line_laser_watch.h"

#include <algorithm>

namespace bm {

LineLaserWatch::WatcherId LineLaserWatch::watch(Watcher watcher) {
    watchers_.push_back({nextId_, std::move(watcher)});
    return nextId_++;
}

void LineLaserWatch::unwatch(WatcherId id) {
    std::erase_if(watchers_, [&](const Entry& e) { return e.id == id; });
}

void LineLaserWatch::cameOn(LineLaser& laser) {
    // Ids grow along the list. A watcher may add or remove watchers (itself too): each one there
    // at the start and still there when its turn comes is told once. A laser comes on rarely,
    // so each watcher is copied for its call rather than guarded against its own removal.
    const WatcherId newest = nextId_;
    WatcherId told = 0;
    for (;;) {
        const auto next = std::find_if(watchers_.begin(), watchers_.end(), [&](const Entry& e) { return e.id > told; });
        if (next == watchers_.end() || next->id >= newest) return;
        told = next->id;
        const Watcher fn = next->fn;
        fn(laser);
    }
}

}  // namespace bm
