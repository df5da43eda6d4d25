/*
 * Gives a test a fresh engine runtime with repeatable random numbers and a quiet console, and
 * restores the console setting afterwards.
 */
#include "support/RuntimeFixture.h"

namespace stackfall_test {

RuntimeFixture::RuntimeFixture() : consoleWasEnabled_(engine::Log::consoleEnabled()) {
    engine::Log::SetConsoleEnabled(false);
    engine::Random::InitState(SEED);
    engine::Application::ResetLifecycle();
    runtime = std::make_unique<engine::Runtime>();
}

RuntimeFixture::~RuntimeFixture() {
    // The runtime goes first, before the lifecycle reset and while the log capture is still alive.
    runtime.reset();
    engine::Application::ResetLifecycle();
    engine::Log::SetConsoleEnabled(consoleWasEnabled_);
}

void RuntimeFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) runtime->Frame(dt);
}

engine::GameObject* RuntimeFixture::Make(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
}

}  // namespace stackfall_test
