/*
 * Lays out a sideways carousel of cells and turns touches into a fractional CurrentIndex, the
 * position that the view and its layout share. Drags, flicks, steps and clicks only change that
 * index and mark the view dirty; OnUpdate then has the layout create and drop cells around it and
 * move them into place. Cells come from makers registered by name in CellPoolService, so Setup has
 * to run before the first layout that needs a cell. A cell is placed at once when it is new, when
 * the data was just set or when it jumps round the ring, and otherwise it is tweened.
 */
#include "game/lobby/windows/cover_flow.h"

#include "engine/io/text_format.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {
TLog& FlowLog() {
    static TLog log("UICollectionView", true);
    return log;
}
// Ties go to the even index: 2.5 gives 2 and 3.5 gives 4.
int RoundIndex(float v) { return static_cast<int>(eng::RoundHalfEven(v)); }
} // namespace

// --- cells ------------------------------------------------------------------------------------------

void UICoverflowCellBase::OnClick() {
    if (!OnClickEvent) return;
    FlowLog().Log("click : " + std::to_string(Index));
    // The copy keeps the function alive while it runs, even if the handler replaces OnClickEvent
    // or destroys this cell.
    auto handler = OnClickEvent;
    handler(this, nullptr);
}

void UICoverflowCellBase::OnCellDestroy() { eng::Object::Destroy(ObjectPtr()); }

void UICoverflowCellBase::OnCellEnable() {
    IsActive = true;
    GetObject().SetActive(true);
}

// Switching off destroys the cell's object instead of hiding it, so a cell can't be switched on
// again afterwards. A null owner keeps the present parent, which is how Layout calls it.
void UICoverflowCellBase::SetActive(bool active, eng::Object* owner) {
    if (active) {
        if (owner && GetObject().Parent() != owner) GetObject().SetParent(owner);
        OnCellEnable();
    } else {
        OnCellDestroy();
    }
}

// --- pool ---------------------------------------------------------------------------------------------

void CellPoolService::Init() {
    templates.clear();
    dicPools.clear();
}

void CellPoolService::RegisterCell(const std::string& name, Maker maker) {
    // Registering a name again replaces its maker; cells already made are untouched.
    templates[name] = std::move(maker);
}

UICoverflowCellBase* CellPoolService::CreateCell(const std::string& name, eng::Object* owner) {
    auto it = templates.find(name);
    if (it == templates.end() || !it->second) {
        eng::World::ReportException("CellPoolService: no cell template named \"" + name + "\"");
        return nullptr;
    }
    UICoverflowCellBase* cell = it->second(owner);
    if (!cell) return nullptr;
    cell->SetActive(true, owner);
    dicPools[name].push_back(cell);
    return cell;
}

// --- layout ---------------------------------------------------------------------------------------------

void CollectionViewLayoutBase::RegisterCell(const std::string& name, CellPoolService::Maker maker,
                                            CellClickHandler handler) {
    CellPoolService::Instance()->RegisterCell(name, std::move(maker));
    CellInUse = name;
    // An empty handler keeps the one set before.
    if (handler) OnCellClick = std::move(handler);
}

void CollectionViewLayoutBase::PrepareCells(const std::vector<std::any>& data,
                                            std::vector<eng::Ref<UICoverflowCellBase>>& cells) {
    std::erase_if(cells, [](const eng::Ref<UICoverflowCellBase>& c) { return !c; });
    int N = static_cast<int>(data.size());
    // The window is c - h to c + h, pushed inward at the ends of a plain row. With maxCells 16 and
    // 40 items, h is 8: c = 20 gives 12 to 28, c = 3 gives 0 to 16 and c = 35 gives 23 to 39, so
    // 17 cells each time.
    int n = std::min(TotalCellsNeeded(), N);
    int c = RoundIndex(CurrentIndex);
    int h = n / 2;
    int first = 0, last = -1;
    bool ring = IndexWrap();
    if (N == 0) {
        first = 0, last = -1;
    } else if (ring) {
        first = c - h, last = c + h;
    } else if (c - h < 0) {
        first = 0;
        last = n < N ? n : N - 1;
    } else if (c + h < N) {
        first = c - h, last = c + h;
    } else {
        last = N - 1;
        first = std::max(N - 1 - maxCells, 0);
    }
    // On a ring, ends beyond the data are shifted by one round. With 20 items, c = 1 and h = 8,
    // the window -7 to 9 becomes 13 to 9, and just 10, 11 and 12 lie outside it.
    auto wrapIndex = [&](int i) { return !ring ? i : (i < 0 ? i + N : (i >= N ? i - N : i)); };
    int wf = wrapIndex(first), wl = wrapIndex(last);
    // Snap lasts for the one layout in which the cell was made; from the next one on it glides.
    for (auto& cell : cells)
        if (cell) cell->Snap = false;
    // An even ring no larger than the maximum wraps both ends to one index: 10 items with c = 4
    // give -1 and 9, both 9. The window then covers the whole ring, while the range test would
    // keep only that single index, so it is skipped.
    if (wf != wl || N == 0) {
        auto outside = [&](int index) {
            if (N == 0) return true;
            if (wf <= wl) return index < wf || index > wl;
            return index > wl && index < wf;
        };
        for (auto& cell : cells)
            if (cell && outside(cell->Index)) {
                cell->OnCellDestroy();
                cell = nullptr;
            }
        std::erase_if(cells, [](const eng::Ref<UICoverflowCellBase>& cell) { return !cell; });
    }
    if (N == 0) return;
    for (int i = first; i <= last; ++i) {
        int index = wrapIndex(i);
        if (index < 0 || index >= N) continue;
        // The search also stops a second cell for an index the loop meets twice, as 9 is in a full
        // ring of 10 walked from -1 to 9.
        UICoverflowCellBase* found = nullptr;
        for (auto& cell : cells)
            if (cell && cell->Index == index) found = cell.Get();
        if (found) {
            // A live cell keeps the data it has; changed items reach it through
            // UpdateAllCellsData.
            if (!found->Data.has_value()) found->SetData(data[static_cast<size_t>(index)]);
            continue;
        }
        UICoverflowCellBase* made = CellPoolService::Instance()->CreateCell(CellInUse, ObjectPtr());
        // The index stays without a cell for now, and the next layout tries it again.
        if (!made) continue;
        made->GetObject().SetLocalPosition({0.0f, 0.0f, made->GetObject().LocalPosition().z});
        made->Index = index;
        // Makes Layout put the cell straight into place, so it doesn't slide out from the centre
        // where it was just set.
        made->Snap = true;
        made->SetData(data[static_cast<size_t>(index)]);
        made->OnClickEvent = OnCellClick;
        cells.push_back(made);
    }
}

void CollectionViewLayoutBase::Layout(const std::vector<std::any>& data,
                                      std::vector<eng::Ref<UICoverflowCellBase>>& cells, bool dragging) {
    // Must come first, since it settles which cells the loop below walks. PostLayout must come
    // after the loop, because the cover flow sorts by the offsets set there.
    PrepareCells(data, cells);
    PreLayout(data, cells, dragging);
    int N = static_cast<int>(data.size());
    glm::vec3 origin = GetObject().Position();
    for (auto& ref : cells) {
        UICoverflowCellBase* cell = ref.Get();
        if (!cell) continue;
        bool snap = InstantLayout || cell->Snap;
        float offset = static_cast<float>(cell->Index) - CurrentIndex;
        // On a ring the offset takes the short way round: with 10 items and CurrentIndex 9, cell 0
        // has offset -9, which becomes 1, just right of the middle.
        if (IndexWrap() && N > 0) {
            if (offset > static_cast<float>(N / 2))
                offset -= static_cast<float>(N);
            else if (offset < -static_cast<float>(N / 2))
                offset += static_cast<float>(N);
            // A cell that changes ends, say from offset 4.9 to -4.9 in a ring of 10, is placed at
            // once; a tween would drag it across the whole row.
            if (std::abs(offset - cell->lastOffset) > static_cast<float>(N / 2)) snap = true;
        }
        cell->lastOffset = offset;
        cell->FlowIndexOffset = offset;
        eng::Object& o = cell->GetObject();
        glm::vec3 pos = origin + Position(offset, cell->Index);
        // Depth stays the cell's own; the layout decides only x and y.
        pos.z = o.Position().z;
        glm::vec3 euler = EulerAngle(offset, cell->Index);
        glm::vec3 scale = Scale(offset, cell->Index);
        if (snap) {
            cell->moveTween.Kill();
            cell->hasMoveTarget = false;
            if (glm::distance(o.Position(), pos) > 0.0f) o.SetPosition(pos);
            if (o.LocalEuler() != euler) o.SetLocalEuler(euler);
            if (o.LocalScale() != scale) o.SetLocalScale(scale);
            // Focus is told here directly, as a snapped cell has no move whose end could tell it.
            cell->CurrentFocused(RoundIndex(CurrentIndex) == cell->Index);
            cell->SetActive(true, nullptr);
            continue;
        }
        // Laid out every idle frame: a move already running to (nearly) the same place is kept,
        // so it can finish and bring the focus.
        bool running = cell->moveTween.IsActive();
        bool sameTarget = cell->hasMoveTarget && glm::distance(cell->moveTarget, pos) <= positionTolerance;
        // Both may be destroyed before the move ends, for instance when PrepareCells drops the
        // cell, so the callback holds references it can test. It compares with CurrentIndex as it
        // is at the end of the move, not as it was at the start.
        eng::Ref<UICoverflowCellBase> target(cell);
        eng::Ref<CollectionViewLayoutBase> self(this);
        auto focusAtEnd = [target, self] {
            if (!target || !self) return;
            target->hasMoveTarget = false;
            target->CurrentFocused(RoundIndex(self->CurrentIndex) == target->Index);
        };
        // A cell resting within the tolerance starts no move, and so gets no focus call from this
        // pass.
        if (!(running && sameTarget) && glm::distance(o.Position(), pos) > positionTolerance) {
            cell->moveTween.Kill();
            cell->moveTarget = pos;
            cell->hasMoveTarget = true;
            cell->moveTween = eng::Tween::Move(o, pos, animTime);
            // Moves begun during a drag bring no focus, since the middle cell is not settled until
            // the finger lifts.
            cell->moveCarriesFocus = !dragging;
            if (!dragging) cell->moveTween.OnComplete(focusAtEnd);
        } else if (running && sameTarget && !dragging && !cell->moveCarriesFocus) {
            // A move begun during a drag that ends where the release wants it still brings focus.
            cell->moveCarriesFocus = true;
            cell->moveTween.OnComplete(focusAtEnd);
        }
        if (glm::distance(o.LocalEuler(), euler) > 0.01f)
            o.SetLocalEuler(euler); // the cover flow never tilts
        // A scale tween already heading for this size is left running; restarting it on each
        // layout would keep it from ever finishing.
        bool scaling = cell->scaleTween.IsActive() && glm::distance(cell->scaleTarget, scale) <= 0.001f;
        if (!scaling && glm::distance(o.LocalScale(), scale) > 0.001f) {
            cell->scaleTween.Kill();
            cell->scaleTarget = scale;
            cell->scaleTween = eng::Tween::Scale(o, scale, animTime);
        }
    }
    PostLayout(data, cells, dragging);
    RequiresRelayout = false;
    InstantLayout = false;
}

void CoverFlowLayout::PostLayout(const std::vector<std::any>&,
                                 std::vector<eng::Ref<UICoverflowCellBase>>& cells, bool) {
    std::vector<UICoverflowCellBase*> order;
    for (auto& ref : cells)
        if (ref && ref->GetObject().Parent()) order.push_back(ref.Get());
    // Farthest first, and at equal distance the lower index first: with the middle on 2, cells 0
    // to 4 are ordered 0, 4, 1, 3, 2.
    std::sort(order.begin(), order.end(), [](const UICoverflowCellBase* a, const UICoverflowCellBase* b) {
        float da = std::abs(a->FlowIndexOffset), db = std::abs(b->FlowIndexOffset);
        return da != db ? da > db : a->Index < b->Index;
    });
    // The sibling order is changed only when it is wrong, so repeated layouts of a resting row
    // leave the hierarchy alone.
    bool inOrder = true;
    for (std::size_t i = 1; i < order.size() && inOrder; ++i)
        inOrder = order[i - 1]->GetObject().SiblingIndex() < order[i]->GetObject().SiblingIndex();
    if (inOrder) return;
    // Sending each to the end in turn leaves the cells in exactly this order, with the middle one
    // last.
    for (auto* cell : order)
        cell->GetObject().SetAsLastSibling();
}

glm::vec3 CoverFlowLayout::Position(float o, int) {
    // Gaps are fractions of the screen width, measured from the layout's own position. At width
    // 1000 and the default gaps, offset 0 gives 300 and offset 1 gives 500.
    return {(sideGaps * o + centralGap) * static_cast<float>(eng::Screen::Width()), 0.0f, 0.0f};
}

glm::vec3 CoverFlowLayout::Scale(float o, int) {
    float a = std::abs(o);
    if (a >= 1.0f) return glm::vec3(sideScale);
    // With the defaults the middle cell gets 1 + 0.2 * 0.8 = 1.16, falling to 1.0 at offset 0.8
    // and staying there until offset 1, where it drops to sideScale. So the resting middle cell is
    // larger than centralScale.
    float s = centralScale + (centralScale - sideScale) * (sideScale - std::min(a, sideScale));
    return glm::vec3(s);
}

// --- view -------------------------------------------------------------------------------------------

void UICollectionView::Setup() {
    // Without both a maker and a layout nothing is registered, so set them before calling.
    if (!cell || !layout) return;
    eng::Ref<UICollectionView> self(this);
    layout->RegisterCell(cellName, cell, [self](UICoverflowCellBase* sender, const CellClickParam* args) {
        if (self) self->OnCellClickEvent(sender, args);
    });
}

void UICollectionView::SetData(std::vector<std::any> data) {
    data_ = std::move(data);
    Dirty = true;
    // New data appears in place at the next layout instead of gliding in.
    if (layout) layout->InstantLayout = true;
}

void UICollectionView::SelectCellIndex(int index) {
    if (!layout) {
        FlowLog().LogError("SelectCellIndex error layout is null" + std::to_string(index));
        return;
    }
    layout->CurrentIndex = static_cast<float>(index);
    Dirty = true;
}

void UICollectionView::UpdateAllCellsData() {
    // The index check matters after the data has shrunk, when cells for items that are gone may
    // live until the next layout.
    for (auto& c : cells)
        if (c && c->Index >= 0 && c->Index < static_cast<int>(data_.size()))
            c->SetData(data_[static_cast<size_t>(c->Index)]);
}

void UICollectionView::OnUpdate() {
    // Touches are read before the layout so that a drag shows in the same frame.
    if (dragEnabled) TouchDrag();
    if (layout && (Dirty || layout->RequiresRelayout)) {
        layout->Layout(data_, cells, dragState == DragState::Dragging);
        Dirty = false;
    }
}

void UICollectionView::TouchDrag() {
    // This is also the idle path: without a touch, StopDrag runs every frame, pulls the index to a
    // whole one and marks the view dirty. A second finger ends the drag the same way.
    if (eng::Input::TouchCount() != 1) {
        StopDrag();
        return;
    }
    if (!layout || data_.empty()) return;
    const eng::Touch& t = eng::Input::GetTouch(0);
    float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    if (dragState == DragState::None) {
        if (t.began) {
            dragState = DragState::Starting;
            totalDrag = {0.0f, 0.0f};
            lastScreenPos = dragStartPos = t.position;
            fDragTime = eng::Time::Now();
        }
        // A finger that was already down when the view began watching is ignored until it lifts.
        if (!t.ended) return;
    }
    // Only a move moves the carousel; a lift ends the drag where the last move left it.
    if (t.phase == eng::TouchPhase::Moved) {
        // Last minus current, so a finger moving left raises the index. One event counts for at
        // most maxDragAmount of the screen.
        glm::vec2 d = lastScreenPos - t.position;
        float dx = std::clamp(d.x / w, -maxDragAmount, maxDragAmount);
        if (dragState == DragState::Starting) {
            // Distances add up without sign, so moving back and forth counts too, and so does
            // vertical movement. The move that crosses the threshold already shifts the row below.
            totalDrag.x += std::abs(dx);
            totalDrag.y += std::abs(std::clamp(d.y / h, -maxDragAmount, maxDragAmount));
            if (totalDrag.x >= minDragAmount || totalDrag.y >= minDragAmount) dragState = DragState::Dragging;
        }
        if (dragState != DragState::Dragging) {
            lastScreenPos = t.position;
        } else {
            layout->CurrentIndex += dx * dragSpeed;
            int count = static_cast<int>(data_.size());
            // A ring index is kept within 0 and count while dragging. A plain row may be pulled
            // past its ends until StopDrag clamps it.
            if (layout->IndexWrap()) {
                if (layout->CurrentIndex < 0.0f)
                    layout->CurrentIndex += static_cast<float>(count);
                else if (layout->CurrentIndex >= static_cast<float>(count))
                    layout->CurrentIndex -= static_cast<float>(count);
            }
            Dirty = true;
            lastScreenPos = t.position;
        }
    }
    if (t.ended) StopDrag();
}

void UICollectionView::StopDrag() {
    dragState = DragState::None;
    totalDrag = {0.0f, 0.0f};
    lastScreenPos = {0.0f, 0.0f};
    Dirty = true;
    // A flick has already stepped to its cell, so the rounding below would have nothing to settle.
    if (CheckFastDrag() || !layout) return;
    int count = static_cast<int>(data_.size());
    float idx = eng::RoundHalfEven(layout->CurrentIndex);
    if (layout->IndexWrap() && count > 0) {
        // Rounding can reach the far end of the ring: 9.6 of 10 becomes 10, which is cell 0.
        if (idx < 0.0f)
            idx += static_cast<float>(count);
        else if (idx >= static_cast<float>(count))
            idx -= static_cast<float>(count);
    } else {
        // The inner maximum covers empty data, where the upper bound would be -1, below the lower
        // one.
        idx = std::clamp(idx, 0.0f, std::max(0.0f, static_cast<float>(count - 1)));
    }
    layout->CurrentIndex = idx;
}

void UICollectionView::StepLeft() {
    if (!layout) return;
    int count = static_cast<int>(data_.size());
    float& c = layout->CurrentIndex;
    if (!layout->IndexWrap() && c < 0.0f) {
        c = 0.0f;
        return;
    }
    float before = c;
    // Rounding up first makes the step land on the next whole index to the left: 2.4 goes to 2,
    // and 2 goes to 1.
    c = std::ceil(c);
    if (c > 0.0f)
        c -= 1.0f;
    else if (layout->IndexWrap())
        c = static_cast<float>(count - 1);
    if (c != before) Dirty = true;
}

void UICollectionView::StepRight() {
    if (!layout) return;
    int count = static_cast<int>(data_.size());
    float& c = layout->CurrentIndex;
    float end = static_cast<float>(count - 1);
    if (!layout->IndexWrap() && c > end) {
        c = end;
        return;
    }
    float before = c;
    // The mirror of StepLeft: 2.4 goes to 3, and 2 goes to 3. On a ring the last cell leads to 0.
    c = std::floor(c);
    if (c < end)
        c += 1.0f;
    else if (layout->IndexWrap())
        c = 0.0f;
    if (c != before) Dirty = true;
}

void UICollectionView::OnCellClickEvent(UICoverflowCellBase* sender, const CellClickParam*) {
    if (!tapSelectEnabled || dragState == DragState::Dragging || !sender || !layout) return;
    // Must come before the index is set, because StopDrag rewrites CurrentIndex and would undo the
    // selection.
    StopDrag();
    layout->CurrentIndex = static_cast<float>(sender->Index);
    Dirty = true;
}

void UICoverFlowView::OnCellClickEvent(UICoverflowCellBase* sender, const CellClickParam* args) {
    UICollectionView::OnCellClickEvent(sender, args);
    // Checked apart from the base call, so a confirmation is passed on even when tap selection is
    // off.
    if (args && args->IsConfirmation && onSwitchEpisode)
        onSwitchEpisode(args->episodeID, args->episodeSubID, true);
}

bool UICoverFlowView::CheckFastDrag() {
    if (eng::Input::TouchCount() != 1) return false;
    const eng::Touch& t = eng::Input::GetTouch(0);
    float f = DefineValues::CanvasScaleFactor > 0.0f ? DefineValues::CanvasScaleFactor : 1.0f;
    // Movement in canvas units, positive when the finger went left. With a factor of 2, going from
    // x 500 to 380 gives 60, which steps right.
    float dx = (dragStartPos.x - t.position.x) / f;
    totalMoveX = dx;
    double held = eng::Time::Now() - fDragTime;
    // A flick covers 2 to 600 units and lasts 0.05 to 0.3 seconds; anything else is left to
    // StopDrag's rounding.
    if (std::abs(dx) < 2.0f || held > 0.3 || held < 0.05 || std::abs(dx) > 600.0f) return false;
    if (dx < 0.0f)
        StepLeft();
    else
        StepRight();
    return true;
}

} // namespace game
