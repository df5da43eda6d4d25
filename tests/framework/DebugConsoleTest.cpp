/*
 * Checks a fixed-size line buffer kept as a ring that fills backwards, so that index 0 of GetItem
 * is the newest line.
 */
#include "framework/DebugConsole.h"

#include <gtest/gtest.h>

namespace OrvexGameUtils {
namespace {

TEST(DebugConsoleTest, KeepsAtLeastTwoLines) {
    DebugConsole console;
    console.Init(1, true);
    EXPECT_EQ(console.maxItems, 2);
    EXPECT_EQ(console.items.size(), 2u);
    EXPECT_TRUE(console.showLineNumbers);
}

TEST(DebugConsoleTest, RingKeepsTheNewestFirstAndOverwritesTheOldest) {
    DebugConsole console;
    console.AddItem("before init");
    EXPECT_EQ(console.itemCount, 0);

    console.Init(3, false);
    console.AddItem("a");
    EXPECT_EQ(console.startItem, 2);
    console.AddItem("b");
    console.AddItem("c");
    console.AddItem("d");
    EXPECT_EQ(console.itemCount, 3);
    // The start goes 2, 1, 0 and wraps to 2, where "d" replaces "a". GetItem(2) then reads slot (2
    // + 2) % 3 = 1, "b".
    EXPECT_EQ(console.startItem, 2);
    EXPECT_EQ(console.items[2], "d");
    EXPECT_EQ(console.items[0], "c");
    EXPECT_EQ(console.items[1], "b");
    EXPECT_EQ(console.GetItem(0), "d");
    EXPECT_EQ(console.GetItem(2), "b");
}

}  // namespace
}  // namespace OrvexGameUtils
