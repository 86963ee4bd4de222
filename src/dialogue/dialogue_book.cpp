/*
 * Reads a dialogue book and holds it to a fixed vocabulary: each conversation must be present
 * once, with its set number of lines and its question on its set line. `load` reads the text;
 * `parse` parses it while watching for repeated keys, then passes each top-level entry to
 * readConversation, which fills the entries through readLines and readQuestion. These helpers
 * report mistakes by throwing BookError, and parse turns that into an error string, with a line
 * number where it can find one. The first mistake ends the read, so no partly filled book is
 * returned.
 */
#include "dialogue/dialogue_book.h"
#include "core/data/json_limits.h"
#include "core/data/read_json_file.h"
#include "core/data/read_text_file.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace bm {

namespace {

using Json = nlohmann::ordered_json;
constexpr int Q = DialogueBook::kNoQuestion;

// Every conversation of the game: key, lines, choice line. Triggers name these keys in
// scenes; a trade's A key is held while its requirement is unmet, its B key once it is met.
constexpr std::array<DialogueBook::Shape, 62> kVocabulary{{
    {"LockedDoorA", 2, Q},  {"LockedDoorB", 1, Q}, {"CharacterA", 8, 3}, {"CharacterB", 4, Q},
    {"EmaAfterA", 1, Q},    {"JonnyAfterA", 1, Q}, {"AnaAfterA", 1, Q},  {"LukaAfterA", 1, Q},
    {"AvaAfterA", 1, Q},    {"Ema2A", 3, 1},       {"Ema2B", 4, Q},      {"AvaA", 4, 1},
    {"AvaB", 5, Q},         {"Puffle2A", 5, 1},    {"Puffle3A", 5, Q},   {"LukaA", 4, 2},
    {"LukaB", 2, Q},        {"LeonA", 5, 2},       {"AndyA", 4, 1},      {"TommyA", 6, 2},
    {"SimonA", 4, Q},       {"WoodSign1A", 1, Q},  {"PuffleA", 5, Q},    {"Tommy2A", 3, Q},
    {"Ava2A", 2, Q},        {"Emma2A", 3, Q},      {"Ben2A", 2, Q},      {"Leon2A", 3, Q},
    {"Jonny3A", 2, Q},      {"Emma3A", 4, Q},      {"Leon3A", 2, Q},     {"Tommy3A", 2, Q},
    {"Zack3A", 4, Q},       {"MayaA", 3, Q},       {"Mem1A", 3, Q},      {"Mem2A", 2, Q},
    {"Mem3A", 2, Q},        {"Mem4A", 2, Q},       {"Mem5A", 2, Q},      {"Mem6A", 3, Q},
    {"Mem7A", 3, Q},        {"Mem8A", 3, Q},       {"Mem9A", 2, Q},      {"Mem10A", 2, Q},
    {"Mem11A", 3, Q},       {"Mem12A", 3, Q},      {"ProbeA", 2, Q},     {"SamA", 5, Q},
    {"Jonny2A", 5, Q},      {"ZackA", 2, Q},       {"RowBoatA", 4, 1},   {"LockedBoxA", 2, Q},
    {"LockedBoxB", 1, Q},   {"LockedSkillA", 2, Q}, {"LockedSkillB", 1, Q}, {"BenA", 7, 3},
    {"JonnyA", 4, 1},       {"JonnyB", 2, Q},      {"Zack2A", 3, 0},     {"Zack2B", 4, Q},
    {"AnaA", 4, 1},         {"AnaB", 4, Q},
}};

// A mistake at one conversation; `key` empty for the file as a whole.
struct BookError {
    std::string key;
    // Empty when the mistake concerns the conversation as a whole; otherwise a path within it,
    // such as "lines[2]" or "question.choice1".
    std::string field;
    std::string message;
};

// Null for a key outside the vocabulary; readConversation turns that into an error.
const DialogueBook::Shape* shapeOf(const std::string& key) {
    for (const auto& s : kVocabulary)
        if (key == s.key) return &s;
    return nullptr;
}

// The 1-based line on which `key` is written as an object key for the `occurrence`-th time
// (0: not found, e.g. a key written with escapes).
int lineOfKey(const std::string& text, const std::string& key, int occurrence) {
    const std::string quoted = '"' + key + '"';
    size_t at = 0;
    // Stepping `at` on by one after each hit keeps the next search from finding the same place
    // again.
    for (int seen = 0;; ++at) {
        at = text.find(quoted, at);
        if (at == std::string::npos) return 0;
        size_t after = text.find_first_not_of(" \t\r\n", at + quoted.size());
        // The same quoted text can stand as a value, as in ["SamA"], so a hit counts only if a
        // colon follows.
        if (after == std::string::npos || text[after] != ':') continue;
        if (++seen == occurrence) break;
    }
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

std::vector<std::string> readLines(const Json& lines, const DialogueBook::Shape& shape) {
    if (!lines.is_array()) throw BookError{shape.key, "lines", "expected a list of lines, got " + jsonExcerpt(lines)};
    // The count must match exactly: CharacterA with 7 or 9 lines is refused, since its shape says
    // 8.
    if (static_cast<int>(lines.size()) != shape.lines)
        throw BookError{shape.key, "lines",
                        "expected " + std::to_string(shape.lines) + (shape.lines == 1 ? " line" : " lines") +
                            ", got " + std::to_string(lines.size())};
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string field = "lines[" + std::to_string(i) + "]";
        if (!lines[i].is_string()) throw BookError{shape.key, field, "expected a line of text, got " + jsonExcerpt(lines[i])};
        out.push_back(lines[i].get<std::string>());
        // The box types a line character by character and waits for its end: it needs one.
        if (blank(out.back())) throw BookError{shape.key, field, "empty line"};
    }
    return out;
}

std::string readAnswer(const Json& question, const char* name, const DialogueBook::Shape& shape) {
    const std::string field = std::string("question.") + name;
    // Checked first because the indexing below needs an existing key in a const object.
    if (!question.contains(name)) throw BookError{shape.key, field, "missing"};
    const Json& v = question[name];
    if (!v.is_string() || blank(v.get<std::string>()))
        throw BookError{shape.key, field, "expected the answer's text, got " + jsonExcerpt(v)};
    return v.get<std::string>();
}

void readQuestion(const Json& question, const DialogueBook::Shape& shape, DialogueBook::Entries& out) {
    if (!question.is_object())
        throw BookError{shape.key, "question", "expected {\"line\": n, \"choice1\": ..., \"choice2\": ...}"};
    for (const auto& [field, value] : question.items())
        if (field != "line" && field != "choice1" && field != "choice2")
            throw BookError{shape.key, "question." + field, "unknown field"};
    // The tests run left to right: present, then an integer, then the value, so the conversion is
    // reached only with an integer.
    if (!question.contains("line") || !question["line"].is_number_integer() ||
        question["line"].get<int>() != shape.choiceLine)
        throw BookError{shape.key, "question.line",
                        "the question is asked on line " + std::to_string(shape.choiceLine) +
                            " (counted from 0), got " + (question.contains("line") ? jsonExcerpt(question["line"]) : "none")};
    // The box finds the choice line as the first non-empty entry and reads both answers there.
    std::vector<std::string> choice1(static_cast<size_t>(shape.choiceLine) + 1);
    std::vector<std::string> choice2(choice1.size());
    choice1.back() = readAnswer(question, "choice1", shape);
    choice2.back() = readAnswer(question, "choice2", shape);
    // These keys are not in the vocabulary, so a file cannot write them at the top level; they
    // come only from a question.
    out[std::string(shape.key) + "Choice1"] = std::move(choice1);
    out[std::string(shape.key) + "Choice2"] = std::move(choice2);
}

void readConversation(const std::string& key, const Json& entry, DialogueBook::Entries& out) {
    const DialogueBook::Shape* shape = shapeOf(key);
    if (!shape)
        throw BookError{key, "", key.ends_with("Choice1") || key.ends_with("Choice2")
                                     ? "unknown key (answers are written in their conversation's \"question\")"
                                     : "unknown key (not a conversation of the game)"};
    const bool hasQuestion = shape->choiceLine != DialogueBook::kNoQuestion;
    // The short form, a bare list, is for conversations without a question; one with a question
    // needs the object form.
    if (entry.is_array()) {
        if (hasQuestion) throw BookError{key, "question", "missing (write {\"lines\": [...], \"question\": {...}})"};
        out[key] = readLines(entry, *shape);
        return;
    }
    if (!entry.is_object()) throw BookError{key, "", "expected a list of lines or {\"lines\": ..., \"question\": ...}"};
    for (const auto& [field, value] : entry.items())
        if (field != "lines" && field != "question") throw BookError{key, field, "unknown field"};
    if (!entry.contains("lines")) throw BookError{key, "lines", "missing"};
    out[key] = readLines(entry["lines"], *shape);
    // One comparison covers both mistakes: a question that is needed but absent, and one that is
    // present but not wanted.
    if (entry.contains("question") != hasQuestion)
        throw BookError{key, "question", hasQuestion ? "missing" : "this conversation asks no question"};
    if (hasQuestion) readQuestion(entry["question"], *shape, out);
}

}  // namespace

// The span views static data, so it stays valid for the whole run.
std::span<const DialogueBook::Shape> DialogueBook::vocabulary() { return kVocabulary; }

std::shared_ptr<const DialogueBook> DialogueBook::load(const std::filesystem::path& path, std::string& error) {
    std::string text;
    if (!readTextFile(path, text, error)) return nullptr;
    auto book = parse(text, path.string(), error);
    if (!book) return nullptr;
    // parse returns a const book, so the name is set on a copy. A book from parse alone is not
    // named after its file.
    auto named = std::make_shared<DialogueBook>(*book);
    named->name_ = path.stem().string();
    return named;
}

std::shared_ptr<const DialogueBook> DialogueBook::parse(const std::string& text, const std::string& file,
                                                        std::string& error) {
    // The parser keeps the last of two equal keys; the book must refuse the second instead,
    // so keys are watched as they are read (one set per open object).
    std::vector<std::set<std::string>> open;
    if (std::string problem = jsonNestingProblem(text); !problem.empty()) {
        error = file + ": " + problem;
        return nullptr;
    }
    std::string twice;
    int twiceDepth = 0;
    Json root;
    try {
        root = Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::object_start) open.emplace_back();
            if (event == Json::parse_event_t::object_end) open.pop_back();
            // insert reports false for a key already seen in the innermost open object. The same
            // key in two different objects is accepted, as each has its own set. Later repeats do
            // not replace the one noted first.
            if (event == Json::parse_event_t::key && twice.empty() && !open.back().insert(parsed.get<std::string>()).second) {
                twice = parsed.get<std::string>();
                twiceDepth = depth;
            }
            // True keeps the value in the result; false would drop it.
            return true;
        });
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag.
        std::string what = e.what();
        if (size_t tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
        error = file + ": not valid JSON: " + what;
        return nullptr;
    } catch (const Json::out_of_range& e) {
        // A number beyond a double's range, such as 1e999, raises this type and not parse_error.
        error = file + ": not valid JSON: " + describeJsonError(e, text);
        return nullptr;
    }
    auto place = [&](const std::string& key, int occurrence) {
        // A line of 0 means unknown and leaves the line part out of the message.
        int line = key.empty() ? 0 : lineOfKey(text, key, occurrence);
        return file + ": " + (line ? "line " + std::to_string(line) + ": " : "");
    };
    if (!twice.empty()) {
        // Depth 1 is a key of the root object, so a conversation, and occurrence 2 points at the
        // second writing. A nested field such as "line" occurs in many conversations, where
        // counting could point at the wrong one, so no line is named.
        error = place(twiceDepth == 1 ? twice : "", 2) + (twiceDepth == 1 ? "conversation \"" + twice + "\": written twice"
                                                   : "field \"" + twice + "\": written twice in one object");
        return nullptr;
    }
    if (!root.is_object()) {
        error = file + ": expected an object of dialogue key: lines";
        return nullptr;
    }
    auto book = std::make_shared<DialogueBook>();
    try {
        // ordered_json keeps the file's order, so of several faulty conversations the one written
        // first is reported.
        for (const auto& [key, entry] : root.items()) readConversation(key, entry, book->entries_);
    } catch (const BookError& e) {
        error = place(e.key, 1) + "conversation \"" + e.key + "\"" + (e.field.empty() ? "" : ", field \"" + e.field + "\"") +
                ": " + e.message;
        return nullptr;
    }
    // Unknown keys were refused above, so after this loop the book holds the vocabulary in full
    // plus two answer entries for each question.
    for (const auto& s : kVocabulary)
        if (!book->entries_.contains(s.key)) {
            error = file + ": conversation \"" + std::string(s.key) + "\": missing (every conversation of the game is needed)";
            return nullptr;
        }
    return book;
}

}  // namespace bm
