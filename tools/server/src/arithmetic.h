#pragma once
// The client's sums, repeated on the server: the messages carry results and
// choices, never prices.
#include <optional>
#include <vector>

#include "json_fields.h"

namespace srv {

// Level-clear coins over the coin table: basic + min(basic / 2, move bonus + special bonus).
int ClearCoins(const Json& coinTable, int movesLeft, const std::vector<int>& specialsLeft, int difficulty);

// Nearest integer, halves to the even one.
int RoundHalfEven(double value);

// Extra coins of the success popup: (ad rate - 1) x coins for an advert, the
// coins again for jewels, else nothing.
int ExtraCoins(double adRate, int earnedCoins, bool viewAd, bool useCash);

struct SlotChoice {
    int episodeCode;
    int slotId;
    int slotIndex;
    int design;
};

// itemID = slot id x 10 + design index + 1, slot id = episode code x 100 + slot number.
std::optional<SlotChoice> DecodeItemId(int itemId);

bool IsCareerCode(int code);
bool IsSpecialCode(int code);

} // namespace srv
