#pragma once
// A horizontal carousel: a row of cells, one per data item, dragged or flicked sideways and
// snapped so that one cell rests in the middle, larger and on top. Only a window of cells
// around the middle is alive. Focus comes from the end of a cell's move, never from the layout.
#include "engine/scene/callback.h"
#include "engine/scene/object.h"
#include "engine/time/tween.h"
#include "game/framework/singleton.h"

#include <any>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

namespace game {

class UICoverflowCellBase;

struct CellClickParam {
    bool IsConfirmation = false;
    int episodeID = 0;
    int episodeSubID = 0;
};

// The click event of a cell: the sender and the arguments (none, or a CellClickParam).
using CellClickHandler = std::function<void(UICoverflowCellBase* sender, const CellClickParam* args)>;

class UICoverflowCellBase : public eng::Component {
public:
    CellClickHandler OnClickEvent;
    int Index = -1;
    std::any Data;
    bool Snap = false;
    float FlowIndexOffset = 0.0f;
    bool IsActive = false;

    virtual std::string CellName() const = 0;
    virtual void OnClick();
    virtual void SetData(const std::any& data) { Data = data; }
    virtual void OnCellDestroy();
    virtual void OnCellEnable();
    virtual void CurrentFocused(bool) {}
    void SetActive(bool active, eng::Object* owner);

    // The running move of the last layout and where it goes.
    eng::Tween moveTween;
    glm::vec3 moveTarget{0.0f};
    bool hasMoveTarget = false;
    bool moveCarriesFocus = false;
    eng::Tween scaleTween;
    glm::vec3 scaleTarget{1.0f};
    float lastOffset = 0.0f;
};

// Cell templates by cell name, and the cells made from them.
class CellPoolService : public Singleton<CellPoolService> {
public:
    using Maker = std::function<UICoverflowCellBase*(eng::Object* owner)>;
    void Init();
    void RegisterCell(const std::string& cellName, Maker maker);
    UICoverflowCellBase* CreateCell(const std::string& cellName, eng::Object* owner);
    std::map<std::string, Maker> templates;
    std::map<std::string, std::vector<eng::Ref<UICoverflowCellBase>>> dicPools;
};

class CollectionViewLayoutBase : public eng::Component {
public:
    float animTime = 1.0f;
    int maxCells = 16;
    std::string CellInUse;
    CellClickHandler OnCellClick;
    float CurrentIndex = 0.0f;
    bool RequiresRelayout = false;
    bool InstantLayout = false;
    // Positions closer than this count as reached: a running move to the same place is kept.
    float positionTolerance = 0.5f;

    virtual int TotalCellsNeeded() const { return maxCells; }
    virtual bool IndexWrap() const { return false; }
    void RegisterCell(const std::string& cellName, CellPoolService::Maker maker, CellClickHandler handler);
    void PrepareCells(const std::vector<std::any>& data, std::vector<eng::Ref<UICoverflowCellBase>>& cells);
    virtual void Layout(const std::vector<std::any>& data, std::vector<eng::Ref<UICoverflowCellBase>>& cells,
                        bool dragging);
    virtual glm::vec3 EulerAngle(float offset, int cellIndex) { return {0, 0, 0}; }
    virtual glm::vec3 Position(float offset, int cellIndex) { return {0, 0, 0}; }
    virtual glm::vec3 Scale(float offset, int cellIndex) { return {1, 1, 1}; }
    virtual float Alpha(float, int) { return 1.0f; }
    virtual void PreLayout(const std::vector<std::any>&, std::vector<eng::Ref<UICoverflowCellBase>>&, bool) {}
    virtual void PostLayout(const std::vector<std::any>&, std::vector<eng::Ref<UICoverflowCellBase>>&, bool) {
    }
};

class CoverFlowLayout : public CollectionViewLayoutBase {
public:
    float sideGaps = 0.2f, centralGap = 0.3f, sideScale = 0.8f, centralScale = 1.0f, sideAngles = 0.0f;
    bool wrap = false;
    bool IndexWrap() const override { return wrap; }
    glm::vec3 EulerAngle(float, int) override { return {0, 0, 0}; }
    glm::vec3 Position(float offset, int cellIndex) override;
    glm::vec3 Scale(float offset, int cellIndex) override;
    // The cells overlap: the nearer the middle, the later drawn, so the middle one is never
    // covered by a neighbour, whatever its sorting.
    void PostLayout(const std::vector<std::any>& data, std::vector<eng::Ref<UICoverflowCellBase>>& cells,
                    bool dragging) override;
};

class UICollectionView : public eng::Component {
public:
    enum class DragState { None = 0, Starting = 1, Dragging = 2 };

    std::string cellName;
    CellPoolService::Maker cell;
    eng::Ref<CollectionViewLayoutBase> layout;
    bool tapSelectEnabled = true;
    bool dragEnabled = true;
    float dragSpeed = 1.0f;
    float minDragAmount = 0.05f;
    float maxDragAmount = 0.2f;
    DragState dragState = DragState::None;
    glm::vec2 lastScreenPos{0.0f}, totalDrag{0.0f}, dragStartPos{0.0f};
    double fDragTime = 0.0;
    bool Dirty = false;
    std::vector<eng::Ref<UICoverflowCellBase>> cells;

    void SetData(std::vector<std::any> data);
    const std::vector<std::any>& Data() const { return data_; }
    void SelectCellIndex(int index);
    void UpdateAllCellsData();
    void Relayout() { Dirty = true; }
    void StepLeft();
    void StepRight();
    void StopDrag();
    void TouchDrag();
    virtual void OnCellClickEvent(UICoverflowCellBase* sender, const CellClickParam* args);
    virtual bool CheckFastDrag() { return false; }
    // Wires the template into the layout (the creation step, once both are set).
    void Setup();

protected:
    void OnUpdate() override;

private:
    std::vector<std::any> data_;
};

class UICoverFlowView : public UICollectionView {
public:
    std::function<void(int, int, bool)> onSwitchEpisode;
    float totalMoveX = 0.0f;
    void RegClickEvent(std::function<void(int, int, bool)> action) { onSwitchEpisode = std::move(action); }
    void OnCellClickEvent(UICoverflowCellBase* sender, const CellClickParam* args) override;
    bool CheckFastDrag() override;
};

} // namespace game
