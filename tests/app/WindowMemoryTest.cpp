/*
 * Checks how WindowMemory keeps a window placement on disk: Save writes it, Load reads it back,
 * and Parse turns text into a placement or an error. An empty optional stands for the default,
 * whether nothing was saved or the file is damaged. For damage, Parse hands the reason back as a
 * string, while Load writes it to the log with the path in front.
 */
#include "WindowMemory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using engine::WindowPlacement;

TEST(WindowMemoryTest, APlacementSurvivesASaveAndALoadAndNoTemporaryIsLeft) {
    stackfall_test::TempDir dir;
    // The test does not create this folder, so Save has to.
    const WindowMemory memory(dir.path() / "new-folder");
    EXPECT_FALSE(memory.Load().has_value());  // never saved: the default, without a word
    const WindowPlacement placed{720, 1280, true, -40, 12, true};
    ASSERT_TRUE(memory.Save(placed));
    EXPECT_EQ(memory.Load(), placed);
    const WindowPlacement unplaced{600, 900, false, 0, 0, false};
    ASSERT_TRUE(memory.Save(unplaced));
    EXPECT_EQ(memory.Load(), unplaced);
    // Counted after two saves: a single entry means the second replaced the first.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path() / "new-folder")) ++files;
    EXPECT_EQ(files, 1);
}

TEST(WindowMemoryTest, ADamagedFileNamesItsFieldAndGivesTheDefault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // An x without its y is refused. The error only has to occur somewhere in the message.
    const Case cases[] = {
        {"", "is not a JSON object"},
        {"{\"width\": 540, \"heig", "is not a JSON object"},
        {"[540, 960]", "is not a JSON object"},
        {"{\"height\": 960}", "width: is missing"},
        {"{\"width\": 540, \"height\": 0}", "height: must be a whole number from 64 to 16384"},
        {"{\"width\": 540.5, \"height\": 960}", "width: must be a whole number"},
        {"{\"width\": 540, \"height\": 960, \"x\": 10}", "y: is missing"},
        {"{\"width\": 540, \"height\": 960, \"x\": \"left\", \"y\": 0}", "x: must be a whole number"},
        {"{\"width\": 540, \"height\": 960, \"fullscreen\": 1}", "fullscreen: must be true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WindowMemory::Parse(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(WindowMemoryTest, LoadingADamagedFileWarnsOnceWithItsPath) {
    stackfall_test::TempDir dir;
    const WindowMemory memory(dir.path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(memory.path()) << "{\"width\": -3";
    engine::LogCapture log;
    EXPECT_FALSE(memory.Load().has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, memory.path().string() + ": is not a JSON object"));
}

}  // namespace
