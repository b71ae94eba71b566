#include "ui/SaveNotice.h"

#include "core/Events/EventAggregator.h"

namespace Core::UI {

bool SaveNotice::IsShown() const {
    return _notice && _notice->activeInHierarchy();
}

void SaveNotice::Awake() {
    if (_notice) {
        _notice->SetActive(false);
    }
    Events::EventAggregator::Subscribe<Events::ProgressSaveEvent>(this, &SaveNotice::OnProgressSaveHandler);
    _subscribed = true;
}

void SaveNotice::OnDestroy() {
    if (_subscribed) {
        Events::EventAggregator::Unsubscribe<Events::ProgressSaveEvent>(this, &SaveNotice::OnProgressSaveHandler);
        _subscribed = false;
    }
}

void SaveNotice::OnProgressSaveHandler(const void*, const Events::ProgressSaveEvent& eventData) {
    if (_notice) {
        _notice->SetActive(!eventData.Saved);
    }
}

}  // namespace Core::UI
