#pragma once
// A number that counts up (or down) on a text.
#include "engine/scene/object.h"

#include <functional>
#include <string>

namespace eng {
class Label;
}

namespace game {

class NumberAutoCountEffect : public eng::Component {
public:
    eng::Ref<eng::Label> targetText;
    int endNum = 0;                    // what Skip shows; Play leaves it alone
    std::function<void()> AllComplete; // the last Play's action

    // Counts over `durationSec` with the default ease, each frame the nearest integer (halves to
    // even), ending on `endNum`; an earlier count on the same text stops without completing.
    void Play(int startNum, int endNum, float durationSec, std::function<void()> OnComplete);
    void SetEndNum(int value) { endNum = value; }
    // Stops the count, shows the field `endNum` and calls the last Play's action.
    void Skip();
};

} // namespace game
