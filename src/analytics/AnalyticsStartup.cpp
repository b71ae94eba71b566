#include "analytics/AnalyticsStartup.h"

#include "platform/Log.h"
#include "platform/World.h"

void FacebookAnalytics::Awake() {
    if (_facebook.IsInitialized()) {
        _facebook.ActivateApp();
        return;
    }
    // The library keeps the callbacks past this component's life; they check it still exists.
    const Engine::Ref<FacebookAnalytics> self(this);
    _facebook.Init(
        [self] {
            if (auto* component = self.Get()) {
                component->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (auto* component = self.Get()) {
                component->OnHideUnity(isGameShown);
            }
        });
}

void FacebookAnalytics::InitCallback() {
    if (_facebook.IsInitialized()) {
        _facebook.ActivateApp();
    }
}

void FacebookAnalytics::OnHideUnity(bool isGameShown) {
    world().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FirebaseAnalytics::Start() {
    const Engine::Ref<FirebaseAnalytics> self(this);
    _firebase.CheckAndFixDependenciesAsync([self](Engine::FirebaseAnalyticsClient::DependencyStatus status) {
        auto* component = self.Get();
        if (component == nullptr || status != Engine::FirebaseAnalyticsClient::DependencyStatus::Available) {
            return;
        }
        component->_app = component->_firebase.DefaultInstance();
        Engine::Log::Info("FierbaseAnalytic == ok");
    });
}

void GAManager::Awake() {
    instance = Engine::Ref<GAManager>(this);
}

void GAManager::Start() {
    _gameAnalytics.Initialize();
}
