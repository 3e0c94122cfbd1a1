#pragma once
// The tour: a picture of every scene, popup, window and tutorial step, as a new player meets
// them, at a wide and a narrow screen, for a person to look through.
#include <filesystem>
#include <string>

namespace playtest {

struct TourResult {
    int pictures = 0;
    std::string error; // empty when every stop was reached
};

TourResult RunTour(const std::filesystem::path& folder);

} // namespace playtest
