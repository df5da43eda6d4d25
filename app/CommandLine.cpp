/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the
 * result as a whole. Options take their values from the arguments right after them, while words
 * without a leading dash collect in command, so the two can be mixed in any order. The first bad
 * argument ends the pass with its message in error. Rules that tie several arguments together wait
 * until the pass is over, because an option may stand before the one it depends on.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

// The error message of --window in Parse spells this number out, so the two change together.
constexpr long MAX_WINDOW_SIDE = 16384;

// from_chars must use up the whole text, so "12x", " 12" and an empty text fail, as does a number
// too large for long. A minus sign is parsed and then refused by the range test. On failure out
// may already hold the refused number, so callers use it only after true.
bool ParseCount(std::string_view text, long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

// LEVEL as the map shows it; whether that level exists is the database's to say.
std::string CheckMatch(const std::vector<std::string>& command) {
    if (command.size() < 2) return "match needs LEVEL, the level's number as the map shows it (from 1)";
    long level = 0;
    if (!ParseCount(command[1], level) || level < 1)
        return "LEVEL: \"" + command[1] + "\" is not a level number (from 1)";
    // Tested last, so "match x y" complains about x and only "match 3 y" about y.
    if (command.size() > 2) return "unexpected argument: " + command[2];
    return {};
}

// Returns the message for the first thing wrong with the command words. An empty string means they
// are fine, and having no words at all is fine too.
std::string CheckCommand(const std::vector<std::string>& command) {
    if (command.empty()) return {};
    if (command[0] == "check-content")
        return command.size() > 1 ? "unexpected argument: " + command[1] : std::string();
    if (command[0] == "match") return CheckMatch(command);
    if (command[0] != "profile") return "unknown command: " + command[0];
    if (command.size() < 2) return "profile needs show or reset";
    if (command[1] != "show" && command[1] != "reset") return "unknown profile command: " + command[1];
    if (command.size() > 2) return "unexpected argument: " + command[2];
    return {};
}

// Frames count from 1, so the 0 that ParseCount lets through is refused here.
bool ParseFrame(std::string_view text, long& out) {
    return ParseCount(text, out) && out >= 1;
}

// from_chars reads "inf" and "nan" as numbers, which is why the value must also be finite. Zero
// passes, since a click may lie on the window's left or top edge; --max-seconds adds its own test
// against it.
bool ParseFloat(std::string_view text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) && out >= 0.0f;
}

// "540x960"
bool ParseSize(std::string_view text, int& width, int& height) {
    // Only the first x splits the text: "540x960x2" leaves "960x2" as the height, which ParseCount
    // refuses.
    const size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string_view::npos || !ParseCount(text.substr(0, x), w) ||
        !ParseCount(text.substr(x + 1), h)) {
        return false;
    }
    // The range is tested while the sides are still long, so the casts below lose nothing. The
    // caller's width and height are written only after every test has passed.
    if (w < 1 || h < 1 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "270,780@60"
bool ParseClick(std::string_view text, CommandLine::Click& click) {
    // In "270,780@60" comma is 3 and at is 7, so y is the 7 - 3 - 1 = 3 characters from index 4,
    // and the frame starts at index 8.
    const size_t comma = text.find(',');
    const size_t at = text.find('@');
    // With the @ before the comma, the unsigned length at - comma - 1 would wrap around to a huge
    // number.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return false;
    return ParseFloat(text.substr(0, comma), click.x) &&
           ParseFloat(text.substr(comma + 1, at - comma - 1), click.y) &&
           ParseFrame(text.substr(at + 1), click.frame);
}

// The unsigned target does the range check: from_chars takes no minus sign for it and reports
// 4294967296 and above as out of range.
bool ParseSeed(std::string_view text, uint32_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The match's own options mean nothing to the other commands, so they are refused there.
std::string CheckMatchOptions(const CommandLine& cl) {
    // The test for an empty command comes first because a plain run has no command[0] to read.
    if (!cl.command.empty() && cl.command[0] == "match") return {};
    // These fields are optionals, so the tests ask whether the option was given, not for its
    // value: --seed 0 and --respawn decline are caught as well.
    if (cl.seed) return "--seed works only with the match command";
    if (cl.acceptRespawn) return "--respawn works only with the match command";
    if (cl.maxSeconds) return "--max-seconds works only with the match command";
    return {};
}

// A screenshot the run can never take would otherwise end in a bare failure, or in none at all.
std::string CheckScreenshots(const CommandLine& cl) {
    for (const CommandLine::Screenshot& shot : cl.screenshots) {
        // Inside the loop on purpose: --headless is an error only when a screenshot was asked for.
        if (cl.headless) return "--screenshot needs a window; it does not work with --headless";
        // The last frame itself is allowed: with --frames 60, frame 60 passes and 61 is refused.
        // Without --frames there is no upper limit.
        if (cl.frames && shot.frame > *cl.frames) {
            return "--screenshot " + std::to_string(shot.frame) + " comes after the last frame (--frames " +
                   std::to_string(*cl.frames) + ")";
        }
    }
    return {};
}

}  // namespace

// An option with a single value that is given twice keeps the later one, while --screenshot,
// --click and --key add to their lists. --help and --version only set flags and the pass goes on,
// so a bad argument after them still fills error.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    // Returns a copy of cl that still holds what was parsed before the bad argument, so error has
    // to be looked at before the other fields.
    auto fail = [&cl](std::string message) {
        cl.error = std::move(message);
        return cl;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Guards each read of args[i + 1] below. The next argument counts as a value whatever it
        // looks like: "--scene --stats" asks for a scene named "--stats". A branch that takes a
        // value must also move i past it, or the value would be parsed again as an argument.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--stats") {
            cl.stats = true;
        } else if (arg == "--autopilot") {
            cl.autopilot = true;
        } else if (arg == "--frames") {
            // A count of frames may be 0, unlike the frame numbers of the other options.
            long n = 0;
            if (!hasValue || !ParseCount(args[i + 1], n))
                return fail("--frames needs a whole number of frames");
            cl.frames = n;
            ++i;
        } else if (arg == "--window") {
            if (!hasValue || !ParseSize(args[i + 1], cl.windowWidth, cl.windowHeight)) {
                return fail("--window needs a size like 540x960 (1 to 16384 pixels a side)");
            }
            cl.windowGiven = true;
            ++i;
        } else if (arg == "--scene") {
            if (!hasValue || args[i + 1].empty()) return fail("--scene needs a scene name");
            cl.scene = args[++i];
        } else if (arg == "--screenshot") {
            long frame = 0;
            // This option takes two values, so hasValue is not enough: i + 2 must be a valid index
            // too.
            if (i + 2 >= args.size() || !ParseFrame(args[i + 1], frame) || args[i + 2].empty()) {
                return fail("--screenshot needs a frame number (from 1) and a file path");
            }
            cl.screenshots.push_back({frame, args[i + 2]});
            i += 2;
        } else if (arg == "--click") {
            Click click{};
            if (!hasValue || !ParseClick(args[i + 1], click)) {
                return fail("--click needs X,Y@FRAME (window pixels from the top left, frame from 1)");
            }
            cl.clicks.push_back(click);
            ++i;
        } else if (arg == "--key") {
            // A missing value becomes an empty view, in which rfind finds no @, so it ends in the
            // same message as a malformed one.
            const std::string_view text = hasValue ? std::string_view(args[i + 1]) : std::string_view();
            const size_t at = text.rfind('@');
            Key key{};
            if (at == std::string_view::npos || at == 0 || !ParseFrame(text.substr(at + 1), key.frame)) {
                return fail("--key needs NAME@FRAME (F11, Alt+Enter, Enter, Space, P or Escape; frame from 1)");
            }
            key.name = std::string(text.substr(0, at));
            cl.keys.push_back(key);
            ++i;
        } else if (arg == "--close") {
            long frame = 0;
            if (!hasValue || !ParseFrame(args[i + 1], frame))
                return fail("--close needs a frame number (from 1)");
            cl.closeFrame = frame;
            ++i;
        } else if (arg == "--ads") {
            // Stores the outcome and tests it in one step. The ! asks whether the optional holds a
            // value, not what that value is, so no outcome can be mistaken for a failure.
            if (!hasValue || !(cl.ads = engine::ParseAdvertOutcome(args[i + 1])))
                return fail("--ads needs one of completes, skipped, fails-to-load, fails-to-show");
            ++i;
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            if (!hasValue || !ParseSeed(args[i + 1], seed))
                return fail("--seed needs a whole number from 0 to 4294967295");
            cl.seed = seed;
            ++i;
        } else if (arg == "--respawn") {
            if (!hasValue || (args[i + 1] != "accept" && args[i + 1] != "decline"))
                return fail("--respawn needs accept or decline");
            // Only two words get past the check above, so whatever is not "accept" here is
            // "decline".
            cl.acceptRespawn = args[++i] == "accept";
        } else if (arg == "--max-seconds") {
            float seconds = 0.0f;
            if (!hasValue || !ParseFloat(args[i + 1], seconds) || !(seconds > 0.0f))
                return fail("--max-seconds needs a number of game seconds above 0");
            cl.maxSeconds = seconds;
            ++i;
        } else if (arg == "--data-dir") {
            if (!hasValue || args[i + 1].empty()) return fail("--data-dir needs a folder");
            cl.dataDir = args[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            // The words are kept in the order given and judged by CheckCommand once all of them
            // are known.
            cl.command.push_back(arg);
        } else {
            // An empty argument ends up here, and so does a negative number: "match -3" is refused
            // as an unknown argument before CheckMatch could see it.
            return fail("unknown argument: " + arg);
        }
    }
    // One message at most is reported, the command's first: a misspelt command given with --seed
    // is called unknown, instead of --seed being blamed for it.
    cl.error = CheckCommand(cl.command);
    if (cl.error.empty()) cl.error = CheckScreenshots(cl);
    if (cl.error.empty()) cl.error = CheckMatchOptions(cl);
    return cl;
}

// Defaults are written into this text by hand: the window size repeats the header's 540 and 960,
// and the seed of 1 and the 900 seconds repeat the constants of MatchCommand. A change there needs
// one here.
std::string CommandLine::Usage() {
    return "usage: stackfall [options]\n"
           "       stackfall profile show|reset [--data-dir DIR]\n"
           "       stackfall check-content\n"
           "       stackfall match LEVEL [--seed N] [--respawn accept|decline] [--max-seconds S] [--headless]\n"
           "       stackfall sim [--levels 1,4,12|all] [--matches N] [--seed S] [--time-cap SECONDS]\n"
           "                     [--human ai|proxy|idle] [--json PATH] [--plot PATH] [--jobs N] [--shard I/N]\n"
           "       stackfall sim --merge A.json B.json ... [--json OUT] [--plot PATH]\n"
           "  --headless                run without a window\n"
           "  --frames N                quit after N frames (1/60 s each when headless)\n"
           "  --window WxH              the window's size in pixels (default 540x960)\n"
           "  --scene NAME              start in this scene (default: the game)\n"
           "  --ads OUTCOME             how every simulated advert ends: completes (the default, after\n"
           "                            two seconds), skipped, fails-to-load or fails-to-show\n"
           "  --data-dir DIR            keep the profile and the other data files in DIR\n"
           "  --screenshot FRAME PATH   write frame FRAME as a PNG file and go on\n"
           "  --stats                   print frame-time statistics at exit\n"
           "  --autopilot               the human racer steers itself along the route\n"
           "  --click X,Y@FRAME         press at window pixel X,Y before frame FRAME, release a frame later\n"
           "  --key NAME@FRAME          press key NAME (F11, Alt+Enter, Enter, Space, P, Escape) before\n"
           "                            frame FRAME, release it a frame later\n"
           "  --close FRAME             close the window before frame FRAME, as its user would\n"
           "  --version                 print the version and exit\n"
           "  --help                    print this help and exit\n"
           "  profile show              print the saved profile as JSON\n"
           "  profile reset             keep the saved profile aside and start a fresh one\n"
           "  check-content             check the content folder (STACKFALL_CONTENT_DIR) and build every\n"
           "                            level headless; one line per problem, exit 1 on any\n"
           "  match LEVEL               race level LEVEL (as the map numbers it) with every racer steered\n"
           "                            along a simple route, on a fresh profile that is not saved; print\n"
           "                            the result as JSON; exit 0 when the match ended, 1 when it did not\n"
           "                            within --max-seconds, 2 for bad arguments\n"
           "  --seed N                  the match's random seed (default 1): the same seed, the same race\n"
           "  --respawn accept|decline  answer the human racer's respawn offer after a second (default accept)\n"
           "  --max-seconds S           game seconds the match may take (default 900)\n"
           "  sim                       headless balance matches of AI racers on the levels given (default\n"
           "                            all, 20 each, time cap 4 x the reference time); prints one row per\n"
           "                            level; the same arguments print the same table\n";
}
