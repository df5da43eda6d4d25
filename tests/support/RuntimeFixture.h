#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace stackfall_test {

// Each test gets its own runtime, a seeded random generator and a capture of everything logged.
class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr uint32_t SEED = 20261223;

    RuntimeFixture();
    ~RuntimeFixture() override;

    // Runs frames of a fixed length.
    void Step(int frames = 1, float dt = FRAME);
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr);

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;

private:
    bool consoleWasEnabled_;
};

}  // namespace stackfall_test
