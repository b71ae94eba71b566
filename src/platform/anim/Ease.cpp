#include "platform/anim/Ease.h"

#include <algorithm>

namespace Engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Default:
        case Ease::OutQuad:
            return t * (2.0f - t);
    }
    return t;
}

}  // namespace Engine
