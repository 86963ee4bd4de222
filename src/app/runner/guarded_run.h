#pragma once
// The outermost frame of the program: an exception nothing else caught ends the
// run with one line and exit code 1 instead of aborting it (and dumping core).
#include <functional>
#include <iosfwd>

namespace bm {

// `run`'s exit code; 1 after "brindlemoor: internal error: ..." on `err` when it throws.
int guardedRun(const std::function<int()>& run, std::ostream& err);

}  // namespace bm
