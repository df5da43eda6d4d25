#pragma once

#include "engine/core/Event.h"

namespace engine {

// A scene load spread over several frames: progress rises to 0.9, then the scene is activated (when
// allowed) and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    float progress_ = 0.0f;
    bool isDone_ = false;
    int framesElapsed_ = 0;
    friend class Runtime;
};

}  // namespace engine
