#pragma once
// Where a cross-promotion may show.
namespace game {
enum class CrossPromotionType { LobbyIcon = 0, LifeZero = 1, FailLobby = 2 };
}
