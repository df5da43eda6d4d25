/*
 * Feeds argument lists to CommandLine::Parse and checks the parsed fields, or the exact error text
 * when the list is refused. Parse returns its failures in the error field, and an empty error
 * means the arguments were accepted, so tests check error along with the parsed values. No command
 * is run here, and each test builds its own CommandLine values without a fixture.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ProfileCommandsAndTheDataFolder) {
    CommandLine show = CommandLine::Parse({"profile", "show", "--data-dir", "/tmp/x"});
    EXPECT_EQ(show.error, "");
    EXPECT_EQ(show.command, (std::vector<std::string>{"profile", "show"}));
    EXPECT_EQ(show.dataDir, "/tmp/x");
    // An option may come before the command words. Here "d" is taken as the folder's value, which
    // leaves profile and reset as the command, with "reset" at index 1.
    CommandLine reset = CommandLine::Parse({"--data-dir", "d", "profile", "reset"});
    EXPECT_EQ(reset.error, "");
    EXPECT_EQ(reset.command[1], "reset");
    // Options without any command word are valid: command stays empty and there is no error.
    CommandLine play = CommandLine::Parse({"--headless", "--data-dir", "d"});
    EXPECT_EQ(play.error, "");
    EXPECT_TRUE(play.command.empty());
}

TEST(CommandLineTest, TheMatchCommandAndItsSettings) {
    CommandLine match = CommandLine::Parse(
        {"match", "15", "--seed", "4294967295", "--respawn", "decline", "--max-seconds", "12.5", "--headless"});
    EXPECT_EQ(match.error, "");
    EXPECT_EQ(match.command, (std::vector<std::string>{"match", "15"}));
    // 4294967295 is the largest 32-bit unsigned value; the table of bad arguments below refuses
    // 4294967296, one more.
    EXPECT_EQ(match.seed, 4294967295u);
    EXPECT_EQ(match.acceptRespawn, false);
    EXPECT_EQ(match.maxSeconds, 12.5f);
    EXPECT_TRUE(match.headless);
    CommandLine plain = CommandLine::Parse({"match", "1"});
    EXPECT_EQ(plain.error, "");
    // Settings that were not given all test as false.
    EXPECT_FALSE(plain.seed || plain.acceptRespawn || plain.maxSeconds);
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    // Each row pairs the arguments with the whole expected message, so rewording a message means
    // changing its row. An empty message marks a list that must be accepted, usually the valid
    // neighbour of a refused one: a screenshot at frame 6 is refused with --frames 5, but one at
    // frame 5 passes.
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
        {{"--key", "F11"}, "--key needs NAME@FRAME (F11, Alt+Enter, Enter, Space, P or Escape; frame from 1)"},
        {{"--key", "@3"}, "--key needs NAME@FRAME (F11, Alt+Enter, Enter, Space, P or Escape; frame from 1)"},
        {{"--key", "F11@0"}, "--key needs NAME@FRAME (F11, Alt+Enter, Enter, Space, P or Escape; frame from 1)"},
        {{"--key", "Alt+Enter@3"}, ""},
        {{"--headless", "--screenshot", "1", "a.png"},
         "--screenshot needs a window; it does not work with --headless"},
        {{"--screenshot", "6", "a.png", "--frames", "5"},
         "--screenshot 6 comes after the last frame (--frames 5)"},
        {{"--frames", "5", "--screenshot", "5", "a.png"}, ""},
        {{"match"}, "match needs LEVEL, the level's number as the map shows it (from 1)"},
        {{"match", "0"}, "LEVEL: \"0\" is not a level number (from 1)"},
        {{"match", "one"}, "LEVEL: \"one\" is not a level number (from 1)"},
        {{"match", "1", "2"}, "unexpected argument: 2"},
        {{"match", "1", "--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"match", "1", "--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"match", "1", "--respawn", "maybe"}, "--respawn needs accept or decline"},
        {{"match", "1", "--max-seconds", "0"}, "--max-seconds needs a number of game seconds above 0"},
        {{"match", "1", "--max-seconds", "nan"}, "--max-seconds needs a number of game seconds above 0"},
        {{"--headless", "--seed", "3"}, "--seed works only with the match command"},
        {{"check-content", "--respawn", "accept"}, "--respawn works only with the match command"},
        {{"--max-seconds", "5"}, "--max-seconds works only with the match command"},
    };
    // No row number is printed on a failure; the expected message tells which row it was.
    for (const auto& [args, error] : cases) EXPECT_EQ(CommandLine::Parse(args).error, error);
}

TEST(CommandLineTest, KeyStrokesAndAGivenWindowSize) {
    const CommandLine cl = CommandLine::Parse({"--key", "F11@10", "--key", "Alt+Enter@20", "--window", "600x800"});
    ASSERT_EQ(cl.error, "");
    // A repeated --key adds a stroke and keeps the order given. The size must hold before keys[1]
    // is read.
    ASSERT_EQ(cl.keys.size(), 2u);
    EXPECT_EQ(cl.keys[1].name, "Alt+Enter");
    EXPECT_EQ(cl.keys[1].frame, 20);
    EXPECT_TRUE(cl.windowGiven);
    EXPECT_EQ(cl.windowWidth, 600);
    // windowGiven tells a size that was asked for from one that was not, and an empty argument
    // list is enough to show the second case.
    EXPECT_FALSE(CommandLine::Parse({}).windowGiven);
}

}  // namespace
