/*
 * Turns layer names and orders into world depths and applies them to objects, and also switches
 * canvas orders and mask pictures. Object placement ends in SortingLayers::Depth, whether it comes
 * from a single SortingOrder, a group walking its descendants or the per-frame overrider.
 * OrderInLayerManager stands apart: it looks orders up by key and passes changes on to listeners.
 */
#include "game/framework/fx/sorting.h"

#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "game/framework/util/collection_util.h"

#include <algorithm>

namespace game {

const std::vector<const char*>& SortingLayers::All() {
    static const std::vector<const char*> layers = {BACKGROUND, TILE,         BLOCK, OBSTACLE,
                                                    EFFECT,     FRONT_EFFECT, UI};
    return layers;
}

float SortingLayers::Depth(std::string_view layer, int order) {
    const auto& all = All();
    auto it = std::find_if(all.begin(), all.end(), [&](const char* n) { return layer == n; });
    if (it == all.end()) {
        eng::World::ReportException("[Sorting] unknown sorting layer \"" + std::string(layer) + "\"");
        it = all.begin();
    }
    // The middle layer sits at depth 0; farther layers are deeper.
    float index = static_cast<float>(it - all.begin());
    float middle = static_cast<float>(all.size() - 1) * 0.5f;
    // With seven layers the middle index is 3, so "Background" lies at 300 and "UI" at -300.
    // "Effect" with order 10 gives (3 - 4) * 100 - 10 * 0.05 = -100.5. An order of 1000 shifts by
    // 50, half a band, and beyond that layers start to overlap.
    return (middle - index) * kLayerBand - static_cast<float>(order) * kOrderStep;
}

namespace {
void PlaceAt(eng::Object& o, std::string_view layer, int order) {
    glm::vec3 p = o.Position();
    o.SetPosition({p.x, p.y, SortingLayers::Depth(layer, order)});
}
// A parent is placed before its children because moving it carries them along; the other way round
// would spoil depths already set. Any order a descendant had of its own is overwritten, and
// objects without a graphic are not moved but still searched.
void ApplyBelow(eng::Object& o, const std::string& layer, int order) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        eng::Object& child = *o.Child(i);
        if (child.Get<eng::Graphic>()) {
            auto* s = child.Get<SortingOrder>();
            if (!s) s = child.Add<SortingOrder>();
            s->sortingLayerName = layer;
            s->sortingOrder = order;
            s->Apply();
        }
        ApplyBelow(child, layer, order);
    }
}
} // namespace

void SortingOrder::Apply() { PlaceAt(GetObject(), sortingLayerName, sortingOrder); }

void VKSortingGroup::Apply() { ApplyBelow(GetObject(), _sortingLayer, orderInLayer); }

void CanvasChangeOrder::OnCreated() {
    if (!targetCanvas) targetCanvas = Get<eng::Canvas>();
    // The default is read only here, so a canvas assigned later does not update what
    // ReturnToDefault restores.
    if (targetCanvas) defaultSortingOrder = targetCanvas->sortingOrder;
}

void CanvasChangeOrder::ChangeOrder(int order) {
    if (targetCanvas) targetCanvas->sortingOrder = order;
}

void CanvasChangeOrder::ReturnToDefault() {
    if (targetCanvas) targetCanvas->sortingOrder = defaultSortingOrder;
}

void MeshRendererSortingOrderOverrider::OnUpdate() {
    // An unset layer name means no override; passing it on would have Depth report an unknown
    // layer every frame.
    if (targetMeshRenderer && !layerName.empty()) PlaceAt(*targetMeshRenderer, layerName, orderInLayer);
}

void SpriteMaskControl::On() {
    if (mask)
        if (auto* g = mask->Get<eng::Graphic>()) g->SetEnabled(true);
}

void SpriteMaskControl::Off() {
    if (mask)
        if (auto* g = mask->Get<eng::Graphic>()) g->SetEnabled(false);
}

int OrderInLayerManager::GetOrderInLayer(std::string_view key) const {
    auto named = [&](const OrderKVP& kv) { return kv.key == key; };
    // The Any test tells a missing key from an entry whose order is 0. A stored order of -1 reads
    // the same as no entry.
    return LinqEx::Any(listOrders, named) ? LinqEx::FirstOrDefault(&listOrders, named).order : -1;
}

int OrderInLayerManager::SubscribeOrderChanged(Listener listener) {
    OnChangeSubscribes.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void OrderInLayerManager::UnsubscribeOrderChanged(int id) {
    for (auto it = OnChangeSubscribes.rbegin(); it != OnChangeSubscribes.rend(); ++it)
        if (it->first == id) {
            // A reverse iterator's base() points one element past it, so stepping on first yields
            // the forward iterator of this very entry. The erase invalidates the loop's iterators,
            // hence the immediate return.
            OnChangeSubscribes.erase(std::next(it).base());
            return;
        }
}

void OrderInLayerManager::UpdateLayer(const OrderKVP& pair) {
    // Because of the copy, a listener removed during the round is still called in it, and one
    // added waits for the next. listOrders is not changed here.
    auto listeners = OnChangeSubscribes; // a listener may unsubscribe
    for (auto& [id, fn] : listeners)
        if (fn) fn(pair);
}

} // namespace game
