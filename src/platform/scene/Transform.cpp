#include "platform/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod can land a hair below 360 on values like -1e-6.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// translate(t) * mat4_cast(r) * scale(s) to the bit, as glm's products make it, for a finite
// translation, rotation and scale, without the products: each entry is the one product in its sum
// that can be other than zero, plus zeros. x + a zero is x unless x is a zero itself, and zeros sum
// to -0 only when every one is -0; a zero product's sign is the product of its factors' signs.
glm::mat4 LocalMatrix(const glm::vec3& t, const glm::mat3& r, const glm::vec3& s) {
    // translate * rotation: each rotation entry plus 0 * the column's other entries and 0 * t.
    glm::mat3 m;
    for (int k = 0; k < 3; ++k) {
        const bool columnNegative = std::signbit(r[k][0]) && std::signbit(r[k][1]) && std::signbit(r[k][2]);
        for (int j = 0; j < 3; ++j) {
            m[k][j] = r[k][j] != 0.0f ? r[k][j] : (columnNegative && std::signbit(t[j]) ? -0.0f : 0.0f);
        }
    }
    // times scale: entry * s, plus the row's other entries and t times 0 * s.
    glm::mat4 out;
    for (int k = 0; k < 3; ++k) {
        const bool negativeScale = std::signbit(s[k]);
        for (int j = 0; j < 3; ++j) {
            const float product = m[k][j] * s[k];
            if (product != 0.0f) {
                out[k][j] = product;
                continue;
            }
            bool allNegative = std::signbit(product) && std::signbit(t[j]) != negativeScale;
            for (int i = 0; i < 3; ++i) {
                allNegative = allNegative && (i == k || std::signbit(m[i][j]) != negativeScale);
            }
            out[k][j] = allNegative ? -0.0f : 0.0f;
        }
        out[k][3] = negativeScale ? -0.0f : 0.0f;
    }
    out[3] = glm::vec4(t, 1.0f);
    return out;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // m = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    const float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y + z is defined, so z carries none of it.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Transform* Transform::parent() const {
    GameObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    _owner->SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return _owner->children().size();
}

Transform* Transform::GetChild(std::size_t index) const {
    const auto& children = _owner->children();
    return index < children.size() ? &children[index]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->_owner->children()) {
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = _owner->parent() ? _owner->parent()->children() : _owner->SiblingsInWorld();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == _owner) {
            return i;
        }
    }
    return 0;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    if (_layoutWatched) {
        _owner->SubtreeChanged();
    }
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkWorldDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::position() const {
    // Read between a move and a turn (a fighter's frame), the position alone is answered, so the
    // matrix is built once, when it is next read. A watched transform is refreshed as before: its
    // next move is reported only once it has been read clean.
    if (!_worldDirty || _watchers > 0 || !LocalTranslationIsColumnThree()) {
        return glm::vec3(localToWorldMatrix()[3]);
    }
    // Column 3 of translate * rotation * scale is the translation plus glm's +0 terms (a -0 comes
    // out +0); the parent's part is column 3 of its product, summed in glm's order.
    const glm::vec3 local = _localPosition + glm::vec3(0.0f);
    const Transform* p = parent();
    if (p == nullptr) {
        return local;
    }
    const glm::mat4& m = p->localToWorldMatrix();
    return glm::vec3(m[0] * local.x + m[1] * local.y + m[2] * local.z + m[3] * 1.0f);
}

bool Transform::LocalTranslationIsColumnThree() const {
    // A finite position and rotation keep the rotation columns finite, so they add only zeros to
    // column 3; an infinity or NaN spreads through the product and only the matrix gives its bits.
    const auto bounded = [](float v) { return std::abs(v) <= 2.0f; };
    return std::isfinite(_localPosition.x) && std::isfinite(_localPosition.y) && std::isfinite(_localPosition.z) &&
           bounded(_localRotation.x) && bounded(_localRotation.y) && bounded(_localRotation.z) &&
           bounded(_localRotation.w);
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    RefreshWorld();
    return _localToWorld;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

void Transform::MarkWorldDirty() {
    if (_worldDirty) {
        return;  // a dirty node's whole subtree is already dirty
    }
    _worldDirty = true;
    // A clean transform was read since its last report, so every move after that one reaches here.
    if (_watchers > 0 && !_moveNoted && _owner->world() != nullptr) {
        _moveNoted = true;
        _owner->world()->NoteWatchedMove(*_owner);
    }
    for (const auto& child : _owner->children()) {
        child->transform().MarkWorldDirty();
    }
}

void Transform::InvalidateWorld() {
    _worldDirty = false;
    MarkWorldDirty();
}

void Transform::RefreshWorld() const {
    if (!_worldDirty) {
        return;
    }
    const bool finiteScale =
        std::isfinite(_localScale.x) && std::isfinite(_localScale.y) && std::isfinite(_localScale.z);
    const glm::mat4 local =
        LocalTranslationIsColumnThree() && finiteScale
            ? LocalMatrix(_localPosition + glm::vec3(0.0f), glm::mat3_cast(_localRotation), _localScale)
            : glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                  glm::scale(glm::mat4(1.0f), _localScale);
    if (const Transform* p = parent()) {
        _localToWorld = p->localToWorldMatrix() * local;
        _worldRotation = glm::normalize(p->rotation() * _localRotation);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
}

}  // namespace Engine
