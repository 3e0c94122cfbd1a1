#pragma once
// Registers every popup and widget template of the economy (stores, life popups, piggy bank,
// offers, the connection-lost notice), once, with the game's other templates at start-up.
namespace game {
void RegisterEconomyTemplates();
}
