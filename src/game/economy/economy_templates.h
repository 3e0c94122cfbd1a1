#pragma once
// Registers every popup and widget template of the economy (stores, life popups, piggy bank,
// offers, the connection-lost notice). A scene that shows them calls this once.
namespace game {
void RegisterEconomyTemplates();
}
