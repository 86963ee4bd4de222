/*
 * Compares the shipped dialogue book with tables written out here, and checks that faulty books
 * are refused with a precise message. The tables give the number of entries under each key, the
 * line and both answers of the questions, and some conversations in full. A change to a
 * conversation's length, question or quoted text in the book therefore needs the same change here.
 * The refusal tests hand parse either the shipped text with one change or a short literal, and
 * compare the error.
 */
#include "dialogue/dialogue_book.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bm {
namespace {

struct Expected {
    const char* key;
    int entries;  // lines of a conversation; choice line + 1 of a choice entry
};

// Every key of the book with its number of entries, as the game's conversations are
// listed: 62 conversations and the 26 answer entries of 13 questions.
const Expected kKeys[] = {
    {"LockedDoorA", 2}, {"LockedDoorB", 1}, {"CharacterA", 8}, {"CharacterAChoice1", 4}, {"CharacterAChoice2", 4},
    {"CharacterB", 4}, {"EmaAfterA", 1}, {"JonnyAfterA", 1}, {"AnaAfterA", 1}, {"LukaAfterA", 1}, {"AvaAfterA", 1},
    {"Ema2A", 3}, {"Ema2AChoice1", 2}, {"Ema2AChoice2", 2}, {"Ema2B", 4}, {"AvaA", 4}, {"AvaAChoice1", 2},
    {"AvaAChoice2", 2}, {"AvaB", 5}, {"Puffle2A", 5}, {"Puffle2AChoice1", 2}, {"Puffle2AChoice2", 2},
    {"Puffle3A", 5}, {"LukaA", 4}, {"LukaAChoice1", 3}, {"LukaAChoice2", 3}, {"LukaB", 2}, {"LeonA", 5},
    {"LeonAChoice1", 3}, {"LeonAChoice2", 3}, {"AndyA", 4}, {"AndyAChoice1", 2}, {"AndyAChoice2", 2},
    {"TommyA", 6}, {"TommyAChoice1", 3}, {"TommyAChoice2", 3}, {"SimonA", 4}, {"WoodSign1A", 1}, {"PuffleA", 5},
    {"Tommy2A", 3}, {"Ava2A", 2}, {"Emma2A", 3}, {"Ben2A", 2}, {"Leon2A", 3}, {"Jonny3A", 2}, {"Emma3A", 4},
    {"Leon3A", 2}, {"Tommy3A", 2}, {"Zack3A", 4}, {"MayaA", 3}, {"Mem1A", 3}, {"Mem2A", 2}, {"Mem3A", 2},
    {"Mem4A", 2}, {"Mem5A", 2}, {"Mem6A", 3}, {"Mem7A", 3}, {"Mem8A", 3}, {"Mem9A", 2}, {"Mem10A", 2},
    {"Mem11A", 3}, {"Mem12A", 3}, {"ProbeA", 2}, {"SamA", 5}, {"Jonny2A", 5}, {"ZackA", 2}, {"RowBoatA", 4},
    {"RowBoatAChoice1", 2}, {"RowBoatAChoice2", 2}, {"LockedBoxA", 2}, {"LockedBoxB", 1}, {"LockedSkillA", 2},
    {"LockedSkillB", 1}, {"BenA", 7}, {"BenAChoice1", 4}, {"BenAChoice2", 4}, {"JonnyA", 4}, {"JonnyAChoice1", 2},
    {"JonnyAChoice2", 2}, {"JonnyB", 2}, {"Zack2A", 3}, {"Zack2AChoice1", 1}, {"Zack2AChoice2", 1},
    {"Zack2B", 4}, {"AnaA", 4}, {"AnaAChoice1", 2}, {"AnaAChoice2", 2}, {"AnaB", 4},
};

// A row for a conversation that asks something. The choice line counts from 0 and is also the
// answer's index in both Choice entries; Zack2A, with 0, asks on its first line.
struct Question {
    const char* key;
    int lines;
    int choiceLine;
    const char* answer1;
    const char* answer2;
};

const Question kQuestions[] = {
    {"CharacterA", 8, 3, "Not in the mood for games!", "What do you want me to do?"},
    {"Ema2A", 3, 1, "I do not need another key!", "What do you need this time?"},
    {"AvaA", 4, 1, "I don't have time right now!", "What do you want me to do?"},
    {"Puffle2A", 5, 1, "No I'm good...", "Yes, sure..."},
    {"LukaA", 4, 2, "I don't have time right now!", "Sure how many you need?"},
    {"LeonA", 5, 2, "I need to go!", "A strange man?"},
    {"AndyA", 4, 1, "Not really...", "How can I help?"},
    {"TommyA", 6, 2, "None of your business!", "What is this place?"},
    {"RowBoatA", 4, 1, "......", "Merrily merrily..."},
    {"BenA", 7, 3, "I will find the key myself...", "Yes, who has the key?"},
    {"JonnyA", 4, 1, "Collect them yourself...", "How many do you need?"},
    {"Zack2A", 3, 0, "YI don't have time right now...", "Hi there Zack. What do you need?"},
    {"AnaA", 4, 1, "I will come back later...", "I need the key that Ben gave you!"},
};

// The texts the game quotes word for word, whole conversations.
const std::pair<const char*, std::vector<std::string>> kQuoted[] = {
    {"LockedDoorA", {"A large door...", "Looks like it has a key hole!"}},
    {"LockedDoorB", {"Key used!"}},
    {"LockedBoxA", {"A locked box...", "Looks like there is something inside. I will need to find the key."}},
    {"LockedBoxB", {"Key used!"}},
    {"LockedSkillA", {"I can't access this yet...", "I will need to talk to Jonny to get the key from him."}},
    {"LockedSkillB", {"Key used!"}},
    {"EmaAfterA", {"Thank you again for getting my shiny stuff! Be careful out there!"}},
    {"JonnyAfterA", {"Thank you again for the shiny stuff!"}},
    {"AnaAfterA", {"Thank you again for the shiny stuff!"}},
    {"LukaAfterA", {"Thank you again for the shiny stuff!"}},
    {"AvaAfterA", {"Thank you for getting us the toolbox!"}},
    {"WoodSign1A", {"What are these creatures? Never seen anything like this before..."}},
};

// A file that cannot be opened gives an empty string and no error here. The JSON parse in the
// helper that makes changed books would then throw, which fails the test.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kBookPath = std::string(BRINDLEMOOR_CONTENT_DIR) + "/dialogue/book.json";

// EXPECT is used because the ASSERT macros return without a value and so compile only in void
// functions. After a failed load the null pointer is still returned, so callers must ASSERT on the
// result before dereferencing it.
std::shared_ptr<const DialogueBook> shippedBook() {
    std::string error;
    auto book = DialogueBook::load(kBookPath, error);
    EXPECT_TRUE(book) << error;
    return book;
}

TEST(DialogueBookTest, TheShippedBookHoldsEveryKeyWithItsNumberOfEntriesAndNothingElse) {
    auto book = shippedBook();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->name(), "book");
    EXPECT_EQ(std::size(kKeys), 88u);
    // 88 is 62 conversations plus two answers for each of 13 questions. Equal counts and the
    // lookups below together show that the book has no further key, as long as the table names
    // none twice.
    EXPECT_EQ(book->entries().size(), 88u);
    for (const Expected& e : kKeys) {
        auto it = book->entries().find(e.key);
        ASSERT_NE(it, book->entries().end()) << e.key;
        EXPECT_EQ(static_cast<int>(it->second.size()), e.entries) << e.key;
    }
}

TEST(DialogueBookTest, EveryQuestionSitsOnItsLineWithBothAnswersWordForWord) {
    auto book = shippedBook();
    ASSERT_TRUE(book);
    int questions = 0;
    for (const Question& q : kQuestions) {
        SCOPED_TRACE(q.key);
        const auto& lines = book->entries().at(q.key);
        const auto& one = book->entries().at(std::string(q.key) + "Choice1");
        const auto& two = book->entries().at(std::string(q.key) + "Choice2");
        EXPECT_EQ(static_cast<int>(lines.size()), q.lines);
        // These two ASSERTs guard the indexing below: reading the entry at choiceLine needs at
        // least choiceLine + 1 entries in both answers.
        ASSERT_EQ(static_cast<int>(one.size()), q.choiceLine + 1);
        ASSERT_EQ(two.size(), one.size());
        // Entries before the question's line are padding that keeps an answer's index equal to its
        // line. For BenA, entries 0 to 2 are empty and entry 3 is the answer; for Zack2A the loop
        // does not run.
        for (int i = 0; i < q.choiceLine; ++i) EXPECT_TRUE(one[i].empty() && two[i].empty()) << "entry " << i;
        EXPECT_EQ(one[q.choiceLine], q.answer1);
        EXPECT_EQ(two[q.choiceLine], q.answer2);
        ++questions;
    }
    EXPECT_EQ(questions, 13);
    // Every other conversation asks nothing.
    int conversations = 0;
    for (const auto& [key, lines] : book->entries()) {
        // Answer entries are skipped because their padding would fail the check for empty lines
        // below. Taking the 26 of them from 88 leaves the 62 counted here.
        if (key.ends_with("Choice1") || key.ends_with("Choice2")) continue;
        ++conversations;
        bool asks = std::any_of(std::begin(kQuestions), std::end(kQuestions), [&entryKey = key](const Question& q) { return entryKey == q.key; });
        // Checks both directions: a conversation in the question table must have an answer entry,
        // and one outside it must not.
        EXPECT_EQ(book->entries().contains(key + "Choice1"), asks) << key;
        for (const std::string& line : lines) EXPECT_FALSE(line.empty()) << key;
    }
    EXPECT_EQ(conversations, 62);
}

TEST(DialogueBookTest, TheQuotedTextsStandWordForWord) {
    auto book = shippedBook();
    ASSERT_TRUE(book);
    // Whole vectors are compared, so an added, missing or reordered line fails as well as a
    // changed word. An unknown key makes at throw, which GoogleTest reports as a failure.
    for (const auto& [key, lines] : kQuoted) EXPECT_EQ(book->entries().at(key), lines) << key;
}

TEST(DialogueBookTest, TheTradesSayWhatTheyAskAndTheCodesCanBeLearnt) {
    // The amounts the children name are what their triggers ask for; the two code locks
    // must be learnable from some conversation.
    auto book = shippedBook();
    ASSERT_TRUE(book);
    // The words must stand within a single line of the conversation; a phrase split over two lines
    // is not found.
    auto says = [&](const std::string& key, const std::string& words) {
        for (const std::string& line : book->entries().at(key))
            if (line.find(words) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(says("CharacterA", "20 shiny stuff"));
    EXPECT_TRUE(says("JonnyA", "40 shiny stuff"));
    EXPECT_TRUE(says("AnaA", "50 shiny stuff"));
    EXPECT_TRUE(says("LukaA", "200 shiny stuff"));
    EXPECT_TRUE(says("RowBoatA", "OMBRA"));
    // This conversation and Mem8A must give the same eight letters in the same order. Mem8A puts a
    // "then" between the halves, so its search text differs.
    EXPECT_TRUE(says("Emma3A", "C, A, G, B, A, C, G, B"));
    EXPECT_TRUE(says("Mem8A", "C, A, G, B, then A, C, G, B"));
}

// --- Mistakes in a book file ---

// The shipped book with one change made to its JSON.
std::string changed(const std::function<void(nlohmann::ordered_json&)>& change) {
    // An object in ordered_json holds a key once, so a doubled key cannot be produced here and the
    // tests for it edit the raw text instead. The dump also sets its own line breaks, so line
    // numbers of the shipped file do not carry over.
    auto j = nlohmann::ordered_json::parse(readFile(kBookPath));
    change(j);
    return j.dump(2);
}

TEST(DialogueBookTest, EachMistakeIsRefusedWithOneLineNamingThePlaceAndTheKey) {
    using J = nlohmann::ordered_json;
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // Conversations without a question are plain arrays, and those with one are objects holding
    // lines and question, so SimonA is changed by index but CharacterA through its lines. The last
    // three cases are literal texts. Positions count from 1: on the second line of the 1e999 text,
    // two spaces, the quoted key (6), a colon, a space and a bracket fill columns 1 to 11, so the
    // number starts at column 12.
    const std::vector<Case> cases = {
        {"missing key", changed([](J& j) { j.erase("SimonA"); }), "book.json: conversation \"SimonA\": missing"},
        {"unknown key", changed([](J& j) { j["SimonB"] = J::array({"Hi."}); }),
         "conversation \"SimonB\": unknown key (not a conversation of the game)"},
        {"answers written apart", changed([](J& j) { j["AnaAChoice1"] = J::array({"", "x"}); }),
         "conversation \"AnaAChoice1\": unknown key (answers are written in their conversation's \"question\")"},
        {"a line short", changed([](J& j) { j["SimonA"].erase(3); }),
         "conversation \"SimonA\", field \"lines\": expected 4 lines, got 3"},
        {"a line too many", changed([](J& j) { j["WoodSign1A"].push_back("More."); }),
         "conversation \"WoodSign1A\", field \"lines\": expected 1 line, got 2"},
        {"empty line", changed([](J& j) { j["CharacterA"]["lines"][5] = ""; }),
         "conversation \"CharacterA\", field \"lines[5]\": empty line"},
        {"blank line", changed([](J& j) { j["Mem1A"][1] = "   "; }), "conversation \"Mem1A\", field \"lines[1]\": empty line"},
        {"not a line", changed([](J& j) { j["Mem1A"][1] = 7; }),
         "conversation \"Mem1A\", field \"lines[1]\": expected a line of text, got 7"},
        {"question on another line", changed([](J& j) { j["BenA"]["question"]["line"] = 2; }),
         "conversation \"BenA\", field \"question.line\": the question is asked on line 3 (counted from 0), got 2"},
        {"question missing", changed([](J& j) { j["Zack2A"] = j["Zack2A"]["lines"]; }),
         "conversation \"Zack2A\", field \"question\": missing"},
        {"a question where there is none",
         changed([](J& j) { j["SimonA"] = J{{"lines", j["SimonA"]}, {"question", {{"line", 1}}}}; }),
         "conversation \"SimonA\", field \"question\": this conversation asks no question"},
        {"empty answer", changed([](J& j) { j["AnaA"]["question"]["choice2"] = ""; }),
         "conversation \"AnaA\", field \"question.choice2\": expected the answer's text, got \"\""},
        {"answer missing", changed([](J& j) { j["AnaA"]["question"].erase("choice1"); }),
         "conversation \"AnaA\", field \"question.choice1\": missing"},
        {"unknown field", changed([](J& j) { j["AnaA"]["speaker"] = "Ana"; }),
         "conversation \"AnaA\", field \"speaker\": unknown field"},
        {"not an object", "[1, 2]", "book.json: expected an object of dialogue key: lines"},
        {"not JSON", "{\n  \"LockedDoorA\": [\"A large door...\",\n}", "book.json: not valid JSON: parse error at line 3, column 1"},
        {"a number too large", "{\n  \"AnaA\": [1e999]}", "book.json: not valid JSON: line 2, column 12: number too large: '1e999'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DialogueBook::parse(c.text, "content/dialogue/book.json", error)) << c.what;
        // The expected text is a fragment, so what the message puts before it, such as a
        // directory, does not matter.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

TEST(DialogueBookTest, AKeyWrittenTwiceIsRefusedAtTheLineOfItsSecondWriting) {
    std::string text = readFile(kBookPath);
    const std::string extra = "\n  \"AvaA\": [\"Again\"],";
    // The addition goes right after the opening brace, which makes it the first conversation. Its
    // trailing comma joins it to the shipped ones.
    text.insert(text.find('{') + 1, extra);
    const std::string& twice = text;
    std::string error;
    EXPECT_FALSE(DialogueBook::parse(twice, "book.json", error));
    // The first writing is now on line 2; the shipped one further down is the second.
    int line = 1;
    // The added AvaA opens with a bracket, while the shipped one has a question and opens with a
    // brace, so this finds the second writing. It relies on the file having one space after the
    // colon.
    const size_t second = twice.find("\"AvaA\": {");
    for (size_t i = 0; i < second; ++i) line += twice[i] == '\n';
    EXPECT_EQ(error, "book.json: line " + std::to_string(line) + ": conversation \"AvaA\": written twice");
}

TEST(DialogueBookTest, AFieldWrittenTwiceInsideAConversationIsRefusedToo) {
    std::string text = readFile(kBookPath);
    // The answer's first words pick out CharacterA's question. The insertion below puts a second
    // lines field into that same object. An empty list is also the wrong length, but the doubling
    // is what must be reported, here without a line number or a conversation's key.
    const size_t at = text.find("\"question\": {\"line\": 3, \"choice1\": \"Not in");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "\"lines\": [], ");
    std::string error;
    EXPECT_FALSE(DialogueBook::parse(text, "book.json", error));
    EXPECT_EQ(error, "book.json: field \"lines\": written twice in one object");
}

TEST(DialogueBookTest, AFileThatCannotBeReadSaysSo) {
    std::string error;
    EXPECT_FALSE(DialogueBook::load("/nonexistent/book.json", error));
    EXPECT_EQ(error, "/nonexistent/book.json: cannot be read");
}

}  // namespace
}  // namespace bm
