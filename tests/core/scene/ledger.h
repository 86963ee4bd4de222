#pragma once
// Test system that collects what behaviours report, so that hooks of objects already gone
// can still be checked.
#include <string>
#include <vector>

#include "core/engine/engine_system.h"

namespace bm::test {

class Ledger : public EngineSystem {
public:
    std::vector<std::string> events;
};

}  // namespace bm::test
