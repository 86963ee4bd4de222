/*
 * Takes over the book's entries at start and answers lookups from its own map, so start must run
 * before `lines` can find a key.
 */
#include "dialogue/dialogue.h"

#include <stdexcept>

namespace bm {

void Dialogue::reflect(ClassBuilder<Dialogue>& c) {
    c.field("book", &Dialogue::book);
    c.readOnly("dialogue", &Dialogue::keys);
}

void Dialogue::start() {
    if (!book) throw std::runtime_error("no book: set the field 'book' to a dialogue book (\"book\")");
    dialogue = book->entries();
}

const std::vector<std::string>& Dialogue::lines(std::string_view key) const {
    // The map's std::less<> allows this search with a string_view, without building a string.
    auto it = dialogue.find(key);
    if (it == dialogue.end()) throw std::out_of_range("the dialogue book has no conversation \"" + std::string(key) + "\"");
    return it->second;
}

std::vector<std::string> Dialogue::keys() const {
    std::vector<std::string> out;
    out.reserve(dialogue.size());
    for (const auto& [key, lines] : dialogue) out.push_back(key);
    return out;
}

}  // namespace bm
