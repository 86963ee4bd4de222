#include "app/runner/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

namespace bm {

int launchWindowProgram(const char* programName, char** argv, std::ostream& err) {
    // Found beside this program, never through PATH: it must be the one built with it.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "brindlemoor: cannot find the window program: " << ec.message() << "\n";
        return 2;
    }
    const std::string program = (self.parent_path() / programName).string();
    argv[0] = const_cast<char*>(program.c_str());
    ::execv(program.c_str(), argv);
    err << "brindlemoor: cannot start the window program '" << program << "': " << std::strerror(errno)
        << "; run with --headless\n";
    return 2;
}

}  // namespace bm
