/*
 * Pins down guardedRun's contract: the callable's own result comes back unchanged with nothing
 * written, while whatever is thrown out of it becomes exit code 1 and a line on the given stream.
 */
#include "app/runner/guarded_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bm {
namespace {

TEST(GuardedRunTest, TheRunsExitCodePassesThroughAndNothingIsSaid) {
    for (int code : {0, 2}) {
        std::ostringstream err;
        EXPECT_EQ(guardedRun([&] { return code; }, err), code);
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

TEST(GuardedRunTest, AnEscapedExceptionIsExitOneWithOneLine) {
    struct Case {
        const char* what;
        std::function<int()> run;
        const char* line;
    };
    // The explicit int return types are needed: a lambda that only throws would deduce void, and
    // std::function<int()> cannot hold that.
    const Case cases[] = {
        {"runtime error", []() -> int { throw std::runtime_error("the scene graph lost an object"); },
         "brindlemoor: internal error: the scene graph lost an object\n"},
        {"logic error, caught by its base", []() -> int { throw std::out_of_range("layer 40 of 32"); },
         "brindlemoor: internal error: layer 40 of 32\n"},
        {"not a std::exception", []() -> int { throw 42; },
         "brindlemoor: internal error: an exception of unknown type\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(guardedRun(c.run, err), 1) << c.what;
        // The whole text is compared, so the prefix and the closing newline count as well as the
        // message.
        EXPECT_EQ(err.str(), c.line) << c.what;
    }
}

}  // namespace
}  // namespace bm
