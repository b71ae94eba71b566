#include "combat/Attacker.h"

#include <cstddef>
#include <utility>

#include <glm/geometric.hpp>

#include "combat/Bullet.h"
#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/ContentLoader.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Core::Gameplay {

namespace {

constexpr float kBlowWait = 0.5f;
constexpr float kAimWait = 0.4f;
constexpr float kFlightTime = 0.4f;
constexpr float kAfterShotWait = 0.3f;
constexpr float kProjectileScale = 0.2f;
constexpr float kProjectileLife = 0.2f;

float Distance(const Engine::GameObject& a, const Engine::GameObject& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}

}  // namespace

void Attacker::Awake() {
    _boxCollider = GetComponent<Engine::BoxCollider>();
    _animator = GetComponent<Engine::Animator>();
}

void Attacker::SetParams(float hp, float damage) {
    _hp = hp;
    _damage = damage;
}

void Attacker::StartAttck() {
    if (CanvasInfoPanel* panel = _canvasInfoPanmel.Get()) {
        panel->InitHp(_hp);
        panel->Show();
    }
    _isStartCollisionDetec = true;
    SearcTarget();
}

void Attacker::SearcTarget() {
    Engine::Log::Info("Search");
    std::vector<Engine::Ref<Attacker>>& opponents = Opponents();
    opponents.clear();
    for (Engine::BoxCollider* collider :
         Engine::Physics::OverlapSphere(transform().position(), RadiuseSphere, Engine::Physics::kAllLayers)) {
        if (Attacker* opponent = OpponentOn(collider->gameObject())) {
            opponents.emplace_back(opponent);
        }
    }
    if (opponents.empty()) {
        if (CanvasInfoPanel* panel = _canvasInfoPanmel.Get()) {
            panel->Hide();
        }
        SetBool("IsHit", false);
        SetBool("IsIdel", true);
        Events::EventAggregator::Post(this, Events::FinishFightEvent{IsPlayerSide()});
        Engine::Log::Info(IsPlayerSide() ? "!!!!!!!!!!!!!!!!!!!All Enemy deat!!!!!!!!!!!!!!!!!!!!"
                                         : "!!!!!!!!!!!!!!!!!!!All Player deat!!!!!!!!!!!!!!!!!!!!");
        return;
    }
    StartRoutine(_routineGetTarget, GetTarget());
}

Engine::Routine Attacker::GetTarget() {
    Engine::Log::Info("GetTarget");
    // A copy: the search this routine may end with refills the list.
    const std::vector<Engine::Ref<Attacker>> candidates = Opponents();
    _curenTarget.Reset();
    if (Attacker* first = candidates.empty() ? nullptr : candidates.front().Get()) {
        _curenTarget = &first->gameObject();
        startDistan = Distance(gameObject(), first->gameObject());
    }
    for (const Engine::Ref<Attacker>& candidate : candidates) {
        if (Attacker* opponent = candidate.Get()) {
            const float distance = Distance(gameObject(), opponent->gameObject());
            if (!_curenTarget || startDistan > distance) {
                startDistan = distance;
                _curenTarget = &opponent->gameObject();
            }
        }
        co_await Engine::EndOfFrame{};
    }
    if (!_curenTarget) {
        SearcTarget();
        Engine::Log::Info("Enemy not Found");
    } else if (_attackerType == AttackerType::Archer) {
        Engine::Log::Info("Enemy Fond Archer");
        StartRoutine(_routineAttack, Attack());
    } else {
        Engine::Log::Info(IsPlayerSide() ? "Enemy Fond infantryman" : "player Fond infantryman");
        StartRoutine(_routineMoveTarget, MoveTarget());
    }
}

Engine::Routine Attacker::MoveTarget() {
    Engine::Log::Info("MoveTarget");
    SetTrigger("IsBattelMove");
    while (true) {
        Engine::GameObject* target = _curenTarget.Get();
        const Attacker* opponent = target != nullptr ? OpponentOn(*target) : nullptr;
        if (target == nullptr || (opponent != nullptr && opponent->IsDead())) {
            _curenTarget.Reset();
            SearcTarget();
            co_return;
        }
        FaceTarget(*target);
        const glm::vec3 goal = target->transform().position();
        const float duration = glm::distance(transform().position(), goal) / Speed;
        // Steered anew every frame: the running move is restarted in place when there is one.
        if (!_tween.Retarget(goal, duration)) {
            _tween.Kill();
            _tween = Engine::Tween::Move(transform(), goal, duration).SetEase(Engine::Ease::Linear);
        }
        co_await Engine::EndOfFrame{};
    }
}

void Attacker::OnCollisionEnter(const Engine::Collision& collision) {
    if (_attackerType == AttackerType::Archer || !_isStartCollisionDetec || _isDead) {
        return;
    }
    if (OpponentOn(collision.gameObject) == nullptr) {
        return;
    }
    _tween.Kill();
    StopFightRoutines();
    SetBool("isFight", true);
    StartRoutine(_routineAttack, Attack());
}

Engine::Routine Attacker::Attack() {
    Engine::Log::Info("Attack");
    const bool player = IsPlayerSide();
    if (_attackerType == AttackerType::Archer) {
        while (true) {
            Engine::GameObject* target = _curenTarget.Get();
            Attacker* opponent = target != nullptr ? OpponentOn(*target) : nullptr;
            if (opponent == nullptr) {
                break;
            }
            const Engine::Ref<Attacker> kept(opponent);
            FaceTarget(*target);
            Engine::Log::Info(player ? "Attake Player Archer == {0}" : "Attake Enemy Archer == {0}", _damage);
            SetBool("IsShoot", true);
            co_await Engine::WaitForSeconds(kAimWait);
            if (Engine::GameObject* aimed = _curenTarget.Get()) {
                Shoot(*aimed);
            }
            SetBool("IsShoot", false);
            co_await Engine::WaitForSeconds(kAfterShotWait);
            if (const float rest = BlowIntervalLeft(); rest > 0.0f) {
                co_await Engine::WaitForSeconds(rest);
            }
            if (Attacker* struck = kept.Get(); struck == nullptr || !struck->ApplyDamage(_damage)) {
                _curenTarget.Reset();
            } else {
                MarkBlowLanded();
            }
        }
    } else {
        while (true) {
            Engine::GameObject* target = _curenTarget.Get();
            Attacker* opponent = target != nullptr ? OpponentOn(*target) : nullptr;
            if (opponent == nullptr) {
                break;
            }
            // A contact restarts the attack, and several may come in one frame: the blow waits
            // out what is left of the last one's interval, then looks at its target again.
            if (const float rest = BlowIntervalLeft(); rest > 0.0f) {
                co_await Engine::WaitForSeconds(rest);
                continue;
            }
            if (player) {
                FaceTarget(*target);
            }
            Engine::Log::Info(player ? "Attake Player == {0}" : "Attake Enemy == {0}", _damage);
            if (!opponent->ApplyDamage(_damage)) {
                _curenTarget.Reset();
                break;
            }
            MarkBlowLanded();
            Events::EventAggregator::Post(this, Events::FighterStrikeEvent{false});
            if (Engine::Random::Range(0, 100) < 66) {
                SetBool("IsHit", true);
            } else {
                SetBool("IsHitLeg", true);
            }
            std::size_t effect = 0;
            if (player) {
                effect = static_cast<std::size_t>(Engine::Random::Range(0, 2));
                if (effect < _particalAttak.size() && _particalAttak[effect]) {
                    _particalAttak[effect]->Play();
                }
            }
            co_await Engine::WaitForSeconds(kBlowWait);
            if (player && effect < _particalAttak.size() && _particalAttak[effect]) {
                _particalAttak[effect]->Stop();
            }
            SetBool("IsHit", false);
            SetBool("IsHitLeg", !player);
        }
    }
    EndAttack();
}

void Attacker::EndAttack() {
    // Off and on again: contacts with whoever still touches the fighter begin anew.
    if (Engine::BoxCollider* collider = _boxCollider.Get()) {
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
    SetBool("isFight", false);
    SetTrigger("IsBattelMove");
    SearcTarget();
}

float Attacker::BlowIntervalLeft() const {
    // Within the scheduler's tolerance a wait of the interval counts as the whole interval.
    constexpr double kTolerance = 1e-5;
    const double rest = _lastBlowTime + kBlowWait - world().time().time();
    return rest > kTolerance ? static_cast<float>(rest) : 0.0f;
}

void Attacker::MarkBlowLanded() {
    _lastBlowTime = world().time().time();
}

void Attacker::Shoot(const Engine::GameObject& target) {
    if (!_templateShera) {
        return;
    }
    const Engine::GameObject& origin = _shotPoint ? *_shotPoint : gameObject();
    const glm::vec3 start = origin.transform().position();
    // Under the fighter's parent, so a shot in flight goes with the level.
    Engine::GameObject& projectile = _templateShera.loader()->Instantiate(_templateShera, gameObject().parent());
    projectile.transform().SetPositionAndRotation(start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    projectile.SetActive(true);
    projectile.transform().SetLocalScale(glm::vec3(kProjectileScale));
    const glm::vec3 aim = target.transform().position();
    _tweenBullet.Kill();
    const Engine::Ref<Attacker> self(this);
    const Engine::Ref<Engine::GameObject> shot(projectile);
    _tweenBullet = Engine::Tween::Move(projectile.transform(), {aim.x, start.y, aim.z}, kFlightTime)
                       .SetEase(Engine::Ease::Linear)
                       .OnComplete([self, shot] {
                           if (self && shot) {
                               self->OnComlitBulletMove(*shot);
                           }
                       });
    Events::EventAggregator::Post(this, Events::FighterStrikeEvent{true});
}

void Attacker::OnComlitBulletMove(Engine::GameObject& projectile) {
    if (Bullet* bullet = projectile.GetComponent<Bullet>()) {
        bullet->AttackEfact();
    }
    projectile.world()->Destroy(projectile, kProjectileLife);
}

bool Attacker::ApplyDamage(float damage) {
    if (IsPlayerSide()) {
        Engine::Log::Info("Hp Player ={0}", _hp);
    }
    if (!(_hp > 0.0f)) {
        return false;
    }
    _hp -= damage;
    if (CanvasInfoPanel* panel = _canvasInfoPanmel.Get()) {
        panel->ChengHp(damage);
    }
    return true;
}

void Attacker::Update() {
    if (_hp <= 0.0f && !_isDead) {
        Engine::Log::Info("obget t   ===  " + gameObject().name());
        _isDead = true;
        Dead();
    }
}

void Attacker::Dead() {
    SetBool(_attackerType == AttackerType::Archer ? "IsShoot" : "IsHit", false);
    if (Engine::BoxCollider* collider = _boxCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (!IsPlayerSide()) {
        Engine::Log::Info("Enemy dead");
    }
    _tween.Kill();
    StopFightRoutines();
    if (_attackerType == AttackerType::Archer) {
        SetBool("isDead", true);
    } else {
        SetBool("isFight", false);
        SetTrigger("isDead");
    }
    if (CanvasInfoPanel* panel = _canvasInfoPanmel.Get()) {
        panel->Hide();
    }
    if (IsPlayerSide()) {
        Engine::Log::Info("Player dead");
    }
    Events::EventAggregator::Post(this, Events::FighterDiedEvent{IsPlayerSide()});
    if (NoFighterLeft()) {
        // The last blows of both sides crossed: nobody is left to look for opponents, so the fight
        // would never end. The player has no squad left, which is a loss.
        Engine::Log::Info("Both sides fell together; the fight is lost");
        Events::EventAggregator::Post(this, Events::FinishFightEvent{false});
    }
}

bool Attacker::NoFighterLeft() const {
    // Anywhere, not only within the search radius: a fighter alive elsewhere still searches and
    // reports the end itself. One never started (a soldier outside the fight) reports nothing.
    for (const Attacker* fighter : world().FindObjectsOfType<Attacker>()) {
        if (fighter != this && fighter->IsFighting() && !fighter->IsDead()) {
            return false;
        }
    }
    return true;
}

void Attacker::StartRoutine(Engine::RoutineHandle& slot, Engine::Routine routine) {
    StopRoutine(slot);
    slot = StartCoroutine(std::move(routine));
}

void Attacker::StopRoutine(Engine::RoutineHandle& slot) {
    if (slot) {
        StopCoroutine(std::exchange(slot, {}));
    }
}

void Attacker::StopFightRoutines() {
    StopRoutine(_routineGetTarget);
    StopRoutine(_routineMoveTarget);
    StopRoutine(_routineAttack);
}

void Attacker::FaceTarget(const Engine::GameObject& target) {
    glm::vec3 point = target.transform().position();
    const glm::vec3 own = transform().position();
    point.y = own.y;
    if (glm::distance(point, own) > 1e-5f) {
        transform().LookAt(point);
    }
}

void Attacker::SetBool(const char* name, bool value) {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetBool(name, value);
    }
}

void Attacker::SetTrigger(const char* name) {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(name);
    }
}

}  // namespace Core::Gameplay
