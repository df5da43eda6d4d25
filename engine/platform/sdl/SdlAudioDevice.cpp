#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Update(AudioSystem& audio, float dt) {
    if (!device_) return;
    const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
    const size_t target = static_cast<size_t>(OUTPUT_RATE * LATENCY_SECONDS);
    buffer_.resize(queued < target ? target - queued : 0);
    // Mixed even when the queue is full, so the mixer keeps following the sources.
    mixer_.Mix(audio, dt, buffer_);
    if (buffer_.empty()) return;
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace engine
