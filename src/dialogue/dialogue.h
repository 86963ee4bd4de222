#pragma once
// The dialogue book of a level scene: dialogue key -> the lines of that
// conversation, plus key + "Choice1" / key + "Choice2" for the answers of each
// question. Filled once when the behaviour starts, from the book file it names
// (every scene's book holds every conversation of the game), and only read
// afterwards. The dialogue box holds a reference to it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "dialogue/dialogue_book.h"

namespace bm {

class Dialogue : public Behaviour {
public:
    static void reflect(ClassBuilder<Dialogue>& c);

    // The words, as a content file; authored (the box template names "book").
    std::shared_ptr<const DialogueBook> book;
    // Empty until start; then every entry of `book`.
    std::map<std::string, std::vector<std::string>, std::less<>> dialogue;

    void start() override;

    bool has(std::string_view key) const { return dialogue.find(key) != dialogue.end(); }
    // The lines of `key`; throws std::out_of_range for a key the book does not hold.
    const std::vector<std::string>& lines(std::string_view key) const;

    // The keys held, for the dump (the lines themselves are in the book file).
    std::vector<std::string> keys() const;
};

}  // namespace bm
