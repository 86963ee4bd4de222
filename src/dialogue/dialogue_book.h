#pragma once
// The words of every in-world conversation, read from a content file
// (content/dialogue/<name>.json, the asset kind "dialogue book").
//
// The keys, their number of lines and the line on which each question is
// asked are the game's vocabulary: triggers and scenes name them, so they are
// fixed here and the file only gives the words. A file that leaves out a key,
// adds one the game does not know, writes one twice, has the wrong number of
// lines, an empty line or a question on another line is refused with one line
// naming the file, the place and the key.
//
// A question is written inside its conversation; loading lays its two answers
// out the way the dialogue box reads them: key + "Choice1" and key + "Choice2",
// each (choice line + 1) entries long, empty up to the choice line, the answer
// on it.
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bm {

class DialogueBook {
public:
    // One conversation of the vocabulary: its key, its number of lines and the line of its
    // question (kNoQuestion for none).
    struct Shape {
        const char* key;
        int lines;
        int choiceLine;
    };
    static constexpr int kNoQuestion = -1;
    static std::span<const Shape> vocabulary();

    using Entries = std::map<std::string, std::vector<std::string>, std::less<>>;

    // The asset loader: reads and checks the file; null and a one-line `error` on a mistake.
    static std::shared_ptr<const DialogueBook> load(const std::filesystem::path& path, std::string& error);
    // The same from text already read; `file` is how the error names it.
    static std::shared_ptr<const DialogueBook> parse(const std::string& text, const std::string& file,
                                                     std::string& error);

    const std::string& name() const { return name_; }
    // Conversation keys -> lines, and the choice entries of each question.
    const Entries& entries() const { return entries_; }

private:
    std::string name_;
    Entries entries_;
};

}  // namespace bm
