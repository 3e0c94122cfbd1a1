#pragma once
// Draw order. The game names sorting layers and orders within them; the renderer draws world
// things by depth (nearer last), so a layer and an order become a world depth: each layer owns a
// band of depth, and a higher order stands nearer inside it. Canvases carry their own order.
#include "engine/scene/object.h"
#include "game/framework/singleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Canvas;
}

namespace game {

struct SortingLayers {
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* TILE = "Tile";
    static constexpr const char* BLOCK = "Block";
    static constexpr const char* OBSTACLE = "Obstacle";
    static constexpr const char* EFFECT = "Effect";
    static constexpr const char* FRONT_EFFECT = "FrontEffect";
    static constexpr const char* UI = "UI";
    // Back to front.
    static const std::vector<const char*>& All();
    // The world depth of an order in a layer (smaller is nearer); an unknown layer is reported and
    // treated as the first.
    static float Depth(std::string_view layer, int order);
    static constexpr float kLayerBand = 100.0f; // depth per layer
    static constexpr float kOrderStep = 0.05f;  // depth per order (up to +-1000 orders a layer)
};

// Canvas orders of the level screen.
struct CanvasOrders {
    // The item bar's buttons stand at the bar's own order; a tutorial's dark covers them.
    static constexpr int ITEM_TUTORIAL = 5;        // an item or booster tutorial's dark, over the bar
    static constexpr int ITEM_BUTTON_TUTORIAL = 6; // raised while a tutorial points at them
    static constexpr int TUTORIAL_OFFSET = 50;     // tutorials draw this far above what they cover
    static int Tutorial(int coveredOrder) { return coveredOrder + TUTORIAL_OFFSET; }
};

// A graphic's layer and order, kept so a group can be re-applied.
class SortingOrder : public eng::Component {
public:
    std::string sortingLayerName = SortingLayers::EFFECT;
    int sortingOrder = 0;
    // Puts the object at its layer's depth for that order (x and y kept).
    void Apply();
};

// Sets a layer and order on every descendant that draws (not on the root itself), depth first.
class VKSortingGroup : public eng::Component {
public:
    int orderInLayer = 0;
    const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
    void Apply();

private:
    std::string _sortingLayer = SortingLayers::EFFECT;
};

// Raises a canvas and puts it back to the order it had when this component was made.
class CanvasChangeOrder : public eng::Component {
public:
    eng::Ref<eng::Canvas> targetCanvas;
    eng::Canvas* TargetCanvas() const { return targetCanvas.Get(); }
    void ChangeOrder(int order);
    void ReturnToDefault();
    int DefaultSortingOrder() const { return defaultSortingOrder; }

protected:
    void OnCreated() override;

private:
    int defaultSortingOrder = 0;
};

// Keeps one drawn object pinned to a layer and order every frame.
class MeshRendererSortingOrderOverrider : public eng::Component {
public:
    eng::Ref<eng::Object> targetMeshRenderer;
    std::string layerName;
    int orderInLayer = 0;

protected:
    void OnUpdate() override;
};

// Shows and hides a mask's picture.
class SpriteMaskControl : public eng::Component {
public:
    eng::Ref<eng::Object> mask;
    void On();
    void Off();
};

struct OrderKVP {
    std::string key;
    int order = 0;
};

// Named orders from a table.
class OrderInLayerManager : public Singleton<OrderInLayerManager> {
public:
    using Listener = std::function<void(const OrderKVP&)>;
    std::vector<OrderKVP> listOrders;
    int GetOrderInLayer(std::string_view key) const; // -1 when absent; the first entry wins
    int SubscribeOrderChanged(Listener listener);    // an id for Unsubscribe
    void UnsubscribeOrderChanged(int id);
    void UpdateLayer(const OrderKVP& pair);

private:
    std::vector<std::pair<int, Listener>> OnChangeSubscribes{{0, [](const OrderKVP&) {}}};
    int nextId_ = 1;
};

} // namespace game
