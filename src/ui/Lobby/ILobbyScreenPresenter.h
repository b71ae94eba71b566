#pragma once
// The lobby presenter's contract, as the lobby state holds it.

#include "ui/MVP/IPresenter.h"

class LobbyScreenModel;

namespace Core::MVP {

class LobbyScreenProxyView;
class LobbyScreenView;

class ILobbyScreenPresenter : public IPresenter<LobbyScreenModel, LobbyScreenProxyView, LobbyScreenView> {};

}  // namespace Core::MVP
