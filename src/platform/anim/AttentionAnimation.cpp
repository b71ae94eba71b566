#include "platform/anim/AttentionAnimation.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

void AttentionAnimation::Play() {
    if (_pulse.IsActive()) {
        _pulse.Play();
        return;
    }
    Transform& tf = transform();
    if (!_baseTaken) {
        _baseScale = tf.localScale();
        _baseTaken = true;
    }
    // A pulse that was stopped from outside starts over from the base scale.
    tf.SetLocalScale(_baseScale);
    // A value tween rather than a uniform scale one, so a non-uniform base keeps its proportions.
    _pulse =
        Tween::To(
            gameObject(), [t = &tf] { return t->localScale(); },
            [t = &tf](const glm::vec3& scale) { t->SetLocalScale(scale); }, _baseScale * _pulseScale, _pulseSeconds)
            .SetEase(_ease)
            .SetLoops(-1, LoopType::Yoyo);
}

void AttentionAnimation::Pause() {
    _pulse.Pause();
}

}  // namespace Engine
