#include "platform/anim/ParticleEffect.h"

#include "platform/scene/World.h"

namespace Engine {

void ParticleEffect::Play() {
    _isPlaying = true;
    _time = 0.0f;
}

void ParticleEffect::Stop() {
    _isPlaying = false;
}

void ParticleEffect::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void ParticleEffect::OnDisable() {
    Stop();
}

void ParticleEffect::Update() {
    if (!_isPlaying) {
        return;
    }
    _time += world().time().deltaTime();
    if (!_looping && _time >= _duration) {
        Stop();
    }
}

}  // namespace Engine
