/*
 * Runs the callable inside two handlers, std::exception first for its message, then anything else;
 * both fall through to the shared return of 1.
 */
#include "app/runner/guarded_run.h"

#include <exception>
#include <ostream>

namespace bm {

int guardedRun(const std::function<int()>& run, std::ostream& err) {
    try {
        return run();
    } catch (const std::exception& e) {
        err << "brindlemoor: internal error: " << e.what() << "\n";
    } catch (...) {
        err << "brindlemoor: internal error: an exception of unknown type\n";
    }
    return 1;
}

}  // namespace bm
