/*
 * Checks PNG writing by a round trip through stb_image and by two writes that must be refused,
 * then checks how SDL key codes translate to the engine's own. The writer's tests use real files
 * in a temporary folder that belongs to the test. The key test calls the mapping directly with
 * numbers, so it needs no window.
 */
#include "engine/platform/sdl/PngWriter.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlKeyMap.h"
#include "support/TempDir.h"

namespace {

TEST(PngWriterTest, WhatIsWrittenReadsBackPixelForPixel) {
    stackfall_test::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    // Six opaque pixels, 3 across and 2 down, make 3 * 2 * 4 = 24 bytes; the rows differ, so
    // swapped rows or channels would show in the comparison.
    const std::vector<unsigned char> rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                                             10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write(path, rgba, 3, 2, error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<unsigned char>(back, back + rgba.size()), rgba);
    stbi_image_free(back);
    // No .partial file may be left beside a finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST(PngWriterTest, AMissingFolderOrAPictureOfTheWrongSizeIsRefusedWithTheReason) {
    stackfall_test::TempDir dir;
    std::string error;
    const std::string nowhere = (dir.path() / "no" / "shot.png").string();
    // Sixteen bytes are right for 2 x 2, so the folder alone can be the cause; the 15 below are
    // one short in a folder that exists.
    EXPECT_FALSE(engine::PngWriter::Write(nowhere, std::vector<unsigned char>(16), 2, 2, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(engine::PngWriter::Write((dir.path() / "a.png").string(), std::vector<unsigned char>(15), 2,
                                          2, error));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.png"));
}

TEST(SdlKeyMapTest, KeysTheGameReadsAndTheBackKeyAsEscape) {
    struct Case {
        int sdl;
        engine::KeyCode key;
    } cases[] = {
        {SDLK_w, engine::KeyCode::W},
        {SDLK_a, engine::KeyCode::A},
        {SDLK_z, engine::KeyCode::Z},
        {SDLK_0, engine::KeyCode::Alpha0},
        {SDLK_UP, engine::KeyCode::UpArrow},
        {SDLK_AC_BACK, engine::KeyCode::Escape},  // the device's back key
        {SDLK_ESCAPE, engine::KeyCode::Escape},
        {SDLK_KP_ENTER, engine::KeyCode::Return},
        {SDLK_F13, engine::KeyCode::None},  // nothing the game reads
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SdlKeyMap::ToKeyCode(c.sdl), c.key) << c.sdl;
}

}  // namespace
