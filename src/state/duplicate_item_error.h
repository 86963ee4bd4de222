#pragma once
// Thrown when the inventory is asked to take a name it already holds. Nothing
// in the game catches it: the hook that tried ends there and the engine logs it.
#include <stdexcept>
#include <string>

namespace bm {

class DuplicateItemError : public std::runtime_error {
public:
    explicit DuplicateItemError(const std::string& itemName)
        : std::runtime_error("the inventory already holds an item named \"" + itemName + "\"") {}
};

}  // namespace bm
