#include "CommandLine.h"

#include <charconv>

namespace {

bool ParseCount(const std::string& text, long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

std::string CheckCommand(const std::vector<std::string>& command) {
    if (command.empty()) return {};
    if (command[0] != "profile") return "unknown command: " + command[0];
    if (command.size() < 2) return "profile needs show or reset";
    if (command[1] != "show" && command[1] != "reset") return "unknown profile command: " + command[1];
    if (command.size() > 2) return "unexpected argument: " + command[2];
    return {};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (i + 1 >= args.size() || !ParseCount(args[i + 1], n)) {
                cl.error = "--frames needs a whole number of frames";
                return cl;
            }
            cl.frames = n;
            ++i;
        } else if (arg == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                cl.error = "--data-dir needs a folder";
                return cl;
            }
            cl.dataDir = args[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            cl.command.push_back(arg);
        } else {
            cl.error = "unknown argument: " + arg;
            return cl;
        }
    }
    cl.error = CheckCommand(cl.command);
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: stackfall [--headless] [--frames N] [--data-dir DIR] [--version] [--help]\n"
           "       stackfall profile show|reset [--data-dir DIR]\n"
           "  --headless      run without a window\n"
           "  --frames N      quit after N frames (1/60 s each when headless)\n"
           "  --data-dir DIR  keep the profile and the other data files in DIR\n"
           "  --version       print the version and exit\n"
           "  --help          print this help and exit\n"
           "  profile show    print the saved profile as JSON\n"
           "  profile reset   keep the saved profile aside and start a fresh one\n";
}
