#pragma once
// The rental fee popup: the amount, the time until the next collection, the claim button once
// the fee is due, and the career episodes three to a row with their rental pictures.
#include "engine/scene/object.h"
#include "game/framework/popup/popup_base.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Label;
class ScrollView;
} // namespace eng

namespace game {

class DownloadTexture_rental;

class RentalFeeEpisodeItem : public eng::Component {
public:
    eng::Ref<eng::Object> objLock;
    eng::Ref<eng::Object> objPrice;
    int epNum = 0;
    eng::Ref<DownloadTexture_rental> imgTexture;
    eng::Ref<eng::Label> titleText;

    void SetData(int episodeCode, const std::string& titleKey);
};

class RentalDynamicItem : public eng::Component {
public:
    std::array<eng::Ref<RentalFeeEpisodeItem>, 3> rentalFeeEpisodeItems;
    void onUpdateItem(int row);
};

// A scroll list that keeps only the rows in sight: rows are made from a builder once, moved as
// the list scrolls, and asked to fill themselves by row number when their number changes.
class DynamicScrollList : public eng::Component {
public:
    std::function<eng::Object*(eng::Object* parent)> makeRow;
    std::function<void(eng::Object& row, int index)> fillRow;
    eng::Ref<eng::Object> content;
    eng::Ref<eng::ScrollView> scroll;
    float rowHeight = 300.0f;
    float viewHeight = 600.0f;

    void SetItemCount(int count);
    int ItemCount() const { return count_; }
    // The rows in use, with their numbers (for tests and the tutorial).
    const std::vector<std::pair<eng::Ref<eng::Object>, int>>& Rows() const { return rows_; }
    void Refresh(bool force);

protected:
    void OnLateUpdate() override { Refresh(false); }

private:
    int count_ = 0;
    std::vector<std::pair<eng::Ref<eng::Object>, int>> rows_;
};

class RentalFeePopup : public DefaultPopup {
public:
    eng::Ref<eng::Label> txtCollectCoinNum;
    eng::Ref<eng::Label> txtRemainTime;
    eng::Ref<eng::Object> objClaimBtn;
    std::vector<eng::Ref<RentalFeeEpisodeItem>> rentalFeeEpisodeItems;
    eng::Ref<eng::Object> btnClose;
    eng::Ref<eng::Object> fxArrow;
    eng::Ref<DynamicScrollList> _scrollView;

    void PopupCreated() override;
    void InitCheckTimeOver();
    void SetTutorial();
    void EndTutorial();
    void ClickClaim();
    void SetEpisodeItems() {}
};

// The lobby's rental button: a badge while the fee is due.
class UIButtonOpenRentalFee : public eng::Component {
public:
    eng::Ref<eng::Object> fxArrow;
    eng::Ref<eng::Object> iconFull;

    void OnClick();
    void ShowStartButtonArrow();
    void HideStartButtonArrow();

protected:
    void OnStart() override;
};

// Registers the popup template "RentalFeePopup".
void RegisterRentalFeePopupTemplate();
// Builds the lobby's rental button under `parent`.
eng::Object* BuildRentalFeeButton(eng::Object* parent);

} // namespace game
