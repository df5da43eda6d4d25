#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ProfileCommandsAndTheDataFolder) {
    CommandLine show = CommandLine::Parse({"profile", "show", "--data-dir", "/tmp/x"});
    EXPECT_EQ(show.error, "");
    EXPECT_EQ(show.command, (std::vector<std::string>{"profile", "show"}));
    EXPECT_EQ(show.dataDir, "/tmp/x");
    CommandLine reset = CommandLine::Parse({"--data-dir", "d", "profile", "reset"});
    EXPECT_EQ(reset.error, "");
    EXPECT_EQ(reset.command[1], "reset");
    CommandLine play = CommandLine::Parse({"--headless", "--data-dir", "d"});
    EXPECT_EQ(play.error, "");
    EXPECT_TRUE(play.command.empty());
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"profile"}, "profile needs show or reset"},
        {{"profile", "wipe"}, "unknown profile command: wipe"},
        {{"profile", "show", "extra"}, "unexpected argument: extra"},
        {{"race"}, "unknown command: race"},
        {{"check-content", "now"}, "unexpected argument: now"},
        {{"check-content"}, ""},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--frames", "x"}, "--frames needs a whole number of frames"},
        {{"--fast"}, "unknown argument: --fast"},
        {{"--click", "inf,5@1"}, "--click needs X,Y@FRAME (window pixels from the top left, frame from 1)"},
        {{"--headless", "--screenshot", "1", "a.png"},
         "--screenshot needs a window; it does not work with --headless"},
        {{"--screenshot", "6", "a.png", "--frames", "5"},
         "--screenshot 6 comes after the last frame (--frames 5)"},
        {{"--frames", "5", "--screenshot", "5", "a.png"}, ""},
    };
    for (const auto& [args, error] : cases) EXPECT_EQ(CommandLine::Parse(args).error, error);
}

}  // namespace
