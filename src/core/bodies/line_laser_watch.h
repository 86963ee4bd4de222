#pragma once
// Tells whoever watches of each line laser that comes on: switched on, or woken (its object
// made active) while on. A behaviour made before a laser comes on (a boss arena's lasers
// come on with the fight) thereby still gets to listen to that laser's hits.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/engine/engine_system.h"

namespace bm {

class LineLaser;

class LineLaserWatch : public EngineSystem {
public:
    using Watcher = std::function<void(LineLaser&)>;
    using WatcherId = uint64_t;

    WatcherId watch(Watcher watcher);
    void unwatch(WatcherId id);

    // Called by a laser as it comes on.
    void cameOn(LineLaser& laser);

private:
    struct Entry {
        WatcherId id;
        Watcher fn;
    };
    std::vector<Entry> watchers_;
    WatcherId nextId_ = 1;
};

}  // namespace bm
