#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerCharacter.h"

namespace {

// One physics frame of a world that holds only the gameplay camera and its racer, which moves on every step,
// so each blend writes the camera's position and its (ever widening) field of view. The camera's step time only exists
// inside a frame, hence the frame around the blend.
void BM_RacerCameraBlend(benchmark::State& state) {
    engine::Runtime runtime;
    auto* racer = engine::GameObject::Create("Racer")->AddComponent<Stackfall::PlayerCharacter>();
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* playerCam = camera->gameObject()->AddComponent<Stackfall::PlayerCamera>();
    playerCam->targetPlayer = racer;
    playerCam->distanceSmoothingTime = 100.0f;  // the field of view keeps changing
    playerCam->fovMax = 1000.0f;
    playerCam->SnapToTarget();
    playerCam->fovMin = 10.0f;
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.1f;
        racer->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, z));
        runtime.Frame(0.02f);
        benchmark::DoNotOptimize(camera->transform()->position());
    }
}
BENCHMARK(BM_RacerCameraBlend);

}  // namespace
