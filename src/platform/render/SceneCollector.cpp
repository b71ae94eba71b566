#include "platform/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/FigureDress.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace Engine::Render {

namespace {

constexpr float kFigureHeight = 1.8f;
constexpr float kShadowLift = 0.01f;  // above the ground it falls on, against depth fighting
constexpr float kPipSize = 0.24f;     // figure units: a pip's diameter, and the gap between two
constexpr float kPipStep = 0.3f;
constexpr float kPipLift = 0.16f;  // over the crown
// Solids narrower than this many pixels on the target are drawn at low detail: their facets are
// too small to see.
constexpr float kLowDetailPixels = 32.0f;

struct PrimitiveBounds {
    glm::vec3 halfExtent;  // of the local box around the origin
    bool castsShadow;
};

constexpr PrimitiveBounds kBounds[kPrimitiveCount] = {
    {{0.5f, 0.5f, 0.5f}, true},   // Cube
    {{0.5f, 0.5f, 0.5f}, true},   // Sphere
    {{0.5f, 1.0f, 0.5f}, true},   // Cylinder
    {{0.5f, 1.0f, 0.5f}, true},   // Capsule
    {{5.0f, 0.0f, 5.0f}, false},  // Plane
    {{0.5f, 0.5f, 0.0f}, false},  // Quad
    {{0.5f, 0.5f, 0.5f}, true},   // Cone
};

class Frustum {
public:
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 rows[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                                   {m[0][1], m[1][1], m[2][1], m[3][1]},
                                   {m[0][2], m[1][2], m[2][2], m[3][2]},
                                   {m[0][3], m[1][3], m[2][3], m[3][3]}};
        for (int i = 0; i < 3; ++i) {
            _planes[2 * i] = rows[3] + rows[i];
            _planes[2 * i + 1] = rows[3] - rows[i];
        }
        for (glm::vec4& p : _planes) {
            p /= glm::length(glm::vec3(p));
        }
    }
    bool SeesSphere(const glm::vec3& center, float radius) const {
        return std::all_of(std::begin(_planes), std::end(_planes),
                           [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), center) + p.w >= -radius; });
    }

private:
    glm::vec4 _planes[6];
};

float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Flattens along the light onto the horizontal plane y = height.
glm::mat4 ShadowProjection(float height) {
    const glm::vec3 travel = -TowardsLight();
    glm::mat4 m(1.0f);
    m[1] = glm::vec4(-travel.x / travel.y, 0.0f, -travel.z / travel.y, 0.0f);
    m[3] = glm::vec4(travel.x / travel.y * height, height, travel.z / travel.y * height, 1.0f);
    return m;
}

// A row of `count` pips centred over `crown` (world), along the screen's horizontal.
void AddPips(InstanceBatches& batches, const FigureDress& dress, const glm::vec3& crown, float scale,
             const glm::vec3& right, const glm::vec3& up) {
    const int count = std::clamp(dress.pips(), 0, FigureDress::kMaxPips);
    const glm::vec3 centre = crown + up * (kPipLift * scale);
    for (int i = 0; i < count; ++i) {
        const float along = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kPipStep * scale;
        glm::mat4 model(kPipSize * scale);
        model[3] = glm::vec4(centre + right * along, 1.0f);
        batches[static_cast<int>(Primitive::Sphere)].push_back({model, dress.pipColor()});
    }
}

// False for a degenerate (zero-scaled) placement, which draws nothing.
bool MakeInstance(const glm::mat4& model, const glm::vec4& colour, MeshInstance& out) {
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) {
        return false;
    }
    out = {model, colour};
    return true;
}

void AddShadow(InstanceBatches& shadows, Primitive primitive, const glm::mat4& model, float groundHeight) {
    shadows[static_cast<int>(primitive)].push_back(
        {ShadowProjection(groundHeight + kShadowLift) * model, glm::vec4(0.0f)});
}

// The lowest world height of a placed primitive, or nothing when it is a slab (much lower than it
// is wide both ways: a floor, a cell), whose shadow would only fall under itself.
bool ShadowGround(Primitive primitive, const glm::mat4& model, float& ground) {
    const PrimitiveBounds& bounds = kBounds[static_cast<int>(primitive)];
    if (!bounds.castsShadow) {
        return false;
    }
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{(corner & 1) ? bounds.halfExtent.x : -bounds.halfExtent.x,
                              (corner & 2) ? bounds.halfExtent.y : -bounds.halfExtent.y,
                              (corner & 4) ? bounds.halfExtent.z : -bounds.halfExtent.z};
        const glm::vec3 world(model * glm::vec4(local, 1.0f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    ground = lo.y;
    return hi.y - lo.y >= 0.25f * std::min(hi.x - lo.x, hi.z - lo.z);
}

}  // namespace

void SceneDrawList::Clear() {
    for (InstanceBatches* batches : {&opaque, &lowDetail, &backdrop, &transparent, &shadows}) {
        for (auto& batch : *batches) {
            batch.clear();
        }
    }
    sprites.clear();
    view = SceneView{};
}

std::size_t SceneDrawList::InstanceCount() const {
    std::size_t count = 0;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        count += opaque[i].size() + lowDetail[i].size() + backdrop[i].size() + transparent[i].size();
    }
    return count;
}

glm::vec3 TowardsLight() {
    return glm::normalize(glm::vec3(-0.35f, 1.0f, -0.3f));
}

void SceneCollector::Collect(World& world, glm::ivec2 size, SceneDrawList& out) {
    out.Clear();
    Camera* camera = Camera::MainIn(world);
    if (camera == nullptr || size.x <= 0 || size.y <= 0) {
        return;
    }
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 view = camera->worldToCameraMatrix();
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView()), aspect,
                                                       camera->nearClipPlane(), camera->farClipPlane());
    out.view.hasCamera = true;
    out.view.viewProjection = projection * view;
    out.view.eye = camera->transform().position();
    out.view.cameraRight = camera->transform().right();
    out.view.cameraUp = camera->transform().up();
    const Frustum frustum(out.view.viewProjection);
    const double now = world.time().time();
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 forward = camera->transform().forward();
    const float pixelsPerUnitAtOne =
        static_cast<float>(size.y) / (2.0f * std::tan(glm::radians(camera->fieldOfView()) * 0.5f));
    const auto smallOnScreen = [&](const glm::vec3& centre, float radius) {
        const float depth = std::max(glm::dot(centre - eye, forward), camera->nearClipPlane());
        return 2.0f * radius * pixelsPerUnitAtOne / depth < kLowDetailPixels;
    };

    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) {
            continue;
        }
        const std::optional<MeshShape> shape = FindMeshShape(renderer->mesh());
        if (!shape && _unknownMeshes.insert(renderer->mesh()).second) {
            Log::Warning("MeshRenderer on {0}: no shape named \"{1}\"; drawing a cube", renderer->gameObject().name(),
                         renderer->mesh());
        }
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        const glm::vec4 colour = renderer->color();
        const bool opaque = colour.a >= 0.999f;
        MeshInstance instance;

        if (shape && shape->isFigure) {
            const float scale = MaxScale(model);
            const glm::vec3 feet(model[3]);
            if (!frustum.SeesSphere(feet + glm::vec3(model[1]) * (kFigureHeight * 0.5f), kFigureHeight * scale)) {
                continue;
            }
            const auto posed = _figures.Pose(renderer->GetComponent<Animator>(), now, feet);
            const FigureDress* dress = renderer->GetComponent<FigureDress>();
            const glm::vec4 trim = dress != nullptr ? dress->trim() : glm::vec4(0.0f);
            const glm::vec3 crown =
                PoseFigure(shape->figure, dress != nullptr ? dress->helmet() : Helmet::Cap, posed.pose, _parts);
            if (dress != nullptr && posed.clip != FigureClip::Death) {
                // Full detail: the pips are how a grade reads, and a few per figure.
                AddPips(dress->pipColor().a >= 0.999f ? out.opaque : out.transparent, *dress,
                        glm::vec3(model * glm::vec4(crown, 1.0f)), scale, out.view.cameraRight, out.view.cameraUp);
            }
            InstanceBatches& parts = opaque ? out.lowDetail : out.transparent;
            for (const FigurePart& part : _parts) {
                const glm::mat4 partModel = model * part.local;
                if (MakeInstance(partModel, PartColourValue(part.colour, colour, trim), instance)) {
                    parts[static_cast<int>(part.primitive)].push_back(instance);
                    if (opaque && part.castsShadow) {
                        AddShadow(out.shadows, part.primitive, partModel, feet.y);
                    }
                }
            }
            continue;
        }

        const Primitive primitive = shape ? shape->primitive : Primitive::Cube;
        const float radius = glm::length(kBounds[static_cast<int>(primitive)].halfExtent) * MaxScale(model);
        if (!frustum.SeesSphere(glm::vec3(model[3]), radius) || !MakeInstance(model, colour, instance)) {
            continue;
        }
        InstanceBatches& solid = !opaque                                      ? out.transparent
                                 : radius > SceneDrawList::kBackdropRadius    ? out.backdrop
                                 : smallOnScreen(glm::vec3(model[3]), radius) ? out.lowDetail
                                                                              : out.opaque;
        solid[static_cast<int>(primitive)].push_back(instance);
        float ground = 0.0f;
        if (opaque && ShadowGround(primitive, model, ground)) {
            AddShadow(out.shadows, primitive, model, ground);
        }
    }
    _figures.EndFrame();

    for (ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) {
        if (effect->isPlaying() && effect->isActiveAndEnabled()) {
            const glm::vec3 scale = effect->transform().lossyScale();
            EmitEffectSprites({effect->style(), effect->transform().position(), effect->color(), effect->time(),
                               effect->duration(), effect->looping(), std::max({scale.x, scale.y, scale.z})},
                              out.sprites);
        }
    }
}

}  // namespace Engine::Render
