// How the block templates look: their parts, pictures, depths and the flight curves.
#include "game/board/block/block_view.h"

#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/block/block_selectors.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/image_manager.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/pogo_blocks.h"
#include "game/board/obstacles/random_box_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_view.h"
#include "game/refill/hexa_object_move_controller.h"

#include <string>

namespace game {

namespace {

using eng::Object;
using eng::Sprite;

// Goal flights rise a little past the icon's height, then settle on it.
eng::Curve FlightRise() { return eng::Curve::Smooth({{0.0f, 0.0f}, {0.55f, 1.12f}, {1.0f, 1.0f}}); }
// Flying pieces keep their size at first and shrink on arrival.
eng::Curve FlightShrink() { return eng::Curve::Smooth({{0.0f, 0.0f}, {0.7f, 0.25f}, {1.0f, 1.0f}}); }

std::string Table(std::string_view table, int index) { return ImageManager::Name(table, index); }

// The parts every block has: idle, landing, ready (with sparkles), layer and bubble looks.
HexaObject& Parts(Object& root, std::string_view idleSprite = {}) {
    // HexaObject looks for the move controller on its own object when it is created, so the root
    // carries both.
    root.Add<HexaObjectMoveController>();
    auto* block = root.Add<HexaObject>();
    Object* idle = Object::Create("Idle", &root);
    Sprite* idleImage = AddPicture(idle, "Image", idleSprite);

    Object* drop = Object::Create("Drop", &root);
    Sprite* dropImage = AddPicture(drop, "Image", idleSprite);
    // Idle is the one look left on; Drop, Ready, Layer and BubbleDrop start hidden, matching the
    // state HexaObject sets on its first activation.
    drop->SetActive(false);

    Object* ready = Object::Create("Ready", &root);
    Sprite* glow = AddPicture(ready, "Glow", "fx_glow", 0.2f);
    glow->color = {1.0f, 0.95f, 0.7f, 0.8f};
    ready->Find("Glow")->SetLocalScale(1.1f);
    Sprite* readyImage = AddPicture(ready, "Image", idleSprite);
    ready->Find("Image")->SetLocalScale(1.08f);
    Object* particles = Object::Create("Particle", ready);
    particles->SetLocalPosition({0.0f, 0.0f, -0.5f});
    auto* sparkle = particles->Add<eng::ParticleEmitter>();
    sparkle->SetSprite("fx_sparkle");
    sparkle->rate = 14.0f;
    sparkle->lifetime = 0.6f;
    sparkle->speed = 0.9f;
    sparkle->startSize = 0.22f;
    sparkle->startColor = {1.0f, 0.97f, 0.75f, 1.0f};
    ready->SetActive(false);

    Object* layer = Object::Create("Layer", &root);
    // The same depth as kLayerDepth in HexaObject, which writes it again whenever a cover is
    // shown. A change made here alone would be lost at that moment.
    layer->SetLocalPosition({0.0f, 0.0f, -3.0f});
    auto* layerImage = layer->Add<Sprite>();
    // Keeps the cover picture from taking pointer hits in front of the block.
    layerImage->raycastTarget = false;
    layer->SetActive(false);

    Object* bubbleDrop = Object::Create("BubbleDrop", &root);
    Sprite* bubbleBlock = AddPicture(bubbleDrop, "Image", idleSprite);
    // The block's picture is shrunk to 0.86 so that it fits inside the bubble drawn with it.
    bubbleDrop->Find("Image")->SetLocalScale(0.86f);
    AddPicture(bubbleDrop, "Bubble", Table("bubbleImage", 0), -0.5f);
    bubbleDrop->SetActive(false);

    // From here on HexaObject reaches its parts through these references and not by name, so a
    // part missing from this list would never be shown or hidden.
    block->IdleObj = idle;
    block->DropAnimationObj = drop;
    block->ReadyAnimationObj = ready;
    block->ReaduParticleObj = particles;
    block->LayerObject = layer;
    block->BubbleDropObj = bubbleDrop;
    block->BubbleBlockImg = bubbleBlock;
    // This is the picture under Drop, not the idle one. The selectors write to it as dropRenderer
    // and HexaObject copies it into the bubble look, so it has to carry the block's current sprite
    // even while Drop is hidden.
    block->objImg = dropImage;
    block->readyObjImg = readyImage;
    block->LayerImg = layerImage;
    (void)idleImage;
    return *block;
}

// Needs a block built by Parts: IdleObj, its child "Image" and that child's Sprite are all used
// without a check.
Sprite* IdleImage(HexaObject& block) { return block.IdleObj->Find("Image")->Get<Sprite>(); }

// The label becomes a child of the given look, so it appears and disappears with it. The small
// drop of 0.02 is the same for each number; only the depth differs between callers.
eng::Label* Number(Object* parent, const char* name, float size, eng::Color color, float outline, float z) {
    Object* o = Object::Create(name, parent);
    o->SetLocalPosition({0.0f, -0.02f, z});
    auto* label = o->Add<eng::Label>();
    label->fontSize = size;
    label->color = color;
    label->outlineColor = {1.0f, 1.0f, 1.0f, 0.95f};
    label->outlineWidth = outline;
    label->wrap = false;
    return label;
}

void NormalBlock(Object& root) {
    // Entry 1 is a starting picture, replaced on all three drawers once SetColor gets a real
    // colour. Parts goes first because the selector reads its drawers from the HexaObject that
    // Parts fills in.
    Parts(root, Table("NormalBlock", 1));
    root.Add<NormalBlockSelector>();
}

void SpecialBlock(Object& root) {
    // By the selector's rule of type x 8 + colour, entry 9 is type code 1 in colour code 1. It
    // stands until SetTypeAndColor picks the real entry.
    Parts(root, Table("SpecialBlock", 9));
    root.Add<SpecialBlockSelector>();
}

void GrassBlock(Object& root) {
    HexaObject& block = Parts(root, Table("JandiImage", 0));
    auto* grass = root.Add<Jandi_Block>();
    // The grass component works on the idle drawer directly; this template has no colour selector.
    grass->spriteRenderer = IdleImage(block);
    // The visible bunny sits in the last level of turf.
    Object* bunny = Object::Create("Bunny", &root);
    AddPicture(bunny, "Grass", Table("JandiImage", 0));
    Sprite* rabbit = AddPicture(bunny, "Rabbit", Table("BunnyImage", 0), -0.5f);
    // Setting the position replaces all three coordinates, so the depth of -0.5 is given again
    // together with the rise of 0.12.
    rabbit->GetObject().SetLocalPosition({0.0f, 0.12f, -0.5f});
    rabbit->GetObject().SetLocalScale(0.8f);
    bunny->SetActive(false);
    grass->BunnyIdleObject = bunny;
}

void PocketBall(Object& root) {
    HexaObject& block = Parts(root, Table("PoketBlock", 8));
    auto* ball = root.Add<Pocket_Block>();
    const eng::Color ink{0.25f, 0.25f, 0.3f, 1.0f};
    // Idle, Drop and Ready each get a number of their own, because only the label under the
    // visible look can be seen. All of them have to be given the same value to stay in step when
    // the look changes.
    ball->indexText = Number(block.IdleObj.Get(), "Number", 0.42f, ink, 0.07f, -0.2f);
    // With an alpha of 0 and no outline width, this label draws nothing in the colours it is built
    // with.
    ball->indexText1 = Number(block.IdleObj.Get(), "NumberShade", 0.42f, {0, 0, 0, 0}, 0.0f, -0.1f);
    ball->indexText2 = Number(block.DropAnimationObj.Get(), "Number", 0.42f, ink, 0.07f, -0.2f);
    ball->indexText3 = Number(block.ReadyAnimationObj.Get(), "Number", 0.42f, ink, 0.07f, -0.2f);
    Object* sparkle = Object::Create("IdleEffect", &root);
    sparkle->SetLocalPosition({0.0f, 0.0f, -0.6f});
    auto* e = sparkle->Add<eng::ParticleEmitter>();
    e->SetSprite("fx_sparkle");
    e->rate = 4.0f;
    e->lifetime = 0.9f;
    e->speed = 0.3f;
    e->startSize = 0.2f;
    // Off until the ball is in play; HexaObject turns it on when the last slime comes off an
    // active ball.
    sparkle->SetActive(false);
    ball->IdleEffect = sparkle;
    // The first curve reaches 1.12 at 55% of the time and comes back to 1.0 at the end. The second
    // has done only 0.25 of its change at 70% and makes the other 0.75 in the last 30%.
    ball->anim1 = FlightRise();
    ball->anim2 = FlightShrink();
}

void LegoBlock(Object& root) {
    HexaObject& block = Parts(root, Table("LegoBlock", 0));
    root.Add<Lego_Block>()->spriteRenderer = IdleImage(block);
}

void TopSpin(Object& root) {
    HexaObject& block = Parts(root, Table("SpinBlock", 0));
    auto* top = root.Add<TopSpinBlock>();
    top->idleImage = IdleImage(block);
    // The second look sits beside Idle and not under it, because HexaObject::ShowIdle hides Idle
    // while it shows this one in state 1. As a child it would vanish too.
    Object* second = Object::Create("SecondIdle", &root);
    top->secondImage = AddPicture(second, "Image", Table("SpinBlock", 1));
    second->SetActive(false);
    top->SencondIdle = second;
    top->anim1 = FlightRise();
    top->anim2 = FlightShrink();
}

void JackBox(Object& root) {
    HexaObject& block = Parts(root, "jack_idle");
    // Parts gave each look the closed box. StartWildAni switches to the Ready look, so that one
    // alone gets the popped picture.
    block.readyObjImg->SetSprite("jack_popped");
    auto* jack = root.Add<PierotBlock>();
    jack->anim1 = FlightRise();
    jack->anim2 = FlightShrink();
}

void PogoStart(Object& root) {
    HexaObject& block = Parts(root);
    auto* pogo = root.Add<PogoStart_Block>();
    Object* idle = block.IdleObj.Get();
    // Parts was called without a sprite and the shared picture is switched off, since the poses
    // below take its place. They hang under Idle, so hiding Idle hides whichever pose is on.
    idle->Find("Image")->SetActive(false);
    pogo->IdleObject = &AddPicture(idle, "Pose_Idle", "pogo_stick_idle")->GetObject();
    pogo->StartObject = &AddPicture(idle, "Pose_Start", "pogo_stick_start")->GetObject();
    pogo->MoveObject1 = &AddPicture(idle, "Pose_Hop1", "pogo_stick_hop1")->GetObject();
    pogo->MoveObject2 = &AddPicture(idle, "Pose_Hop2", "pogo_stick_hop2")->GetObject();
    pogo->MoveObject3 = &AddPicture(idle, "Pose_Hop3", "pogo_stick_hop3")->GetObject();
}

void PogoEnd(Object& root) {
    HexaObject& block = Parts(root);
    auto* goal = root.Add<PogoEnd_Block>();
    Object* idle = block.IdleObj.Get();
    // As with the start block, a picture of its own under Idle replaces the shared one.
    idle->Find("Image")->SetActive(false);
    goal->IdleObject = &AddPicture(idle, "Goal", "pogo_end")->GetObject();
    // A sibling of Idle with its own copy of the goal picture, so the goal can stay in view here
    // while Idle is off.
    Object* success = Object::Create("Success", &root);
    AddPicture(success, "Goal", "pogo_end");
    Sprite* glow = AddPicture(success, "Glow", "fx_glow", 0.3f);
    glow->color = {1.0f, 0.9f, 0.4f, 0.9f};
    glow->GetObject().SetLocalScale(1.6f);
    auto* burst = Object::Create("Sparkles", success)->Add<eng::ParticleEmitter>();
    burst->SetSprite("fx_sparkle");
    // Sixteen sparkles come at once, then the rate below adds six a second.
    burst->burst = 16;
    burst->rate = 6.0f;
    burst->speed = 1.6f;
    burst->lifetime = 0.8f;
    burst->startColor = {1.0f, 0.9f, 0.45f, 1.0f};
    burst->GetObject().SetLocalPosition({0.0f, 0.0f, -0.5f});
    goal->SuccessEffect = success;
}

void Pack(Object& root) {
    // HexaObject uses entries 0 to 4 of this table for slime covers of one to five hits. Entry 5
    // follows them and is the block itself.
    Parts(root, Table("packImage", 5));
    root.Add<PackBlock>();
}

void RandomBox(Object& root) {
    Parts(root, Table("randomBoxImage", 0));
    root.Add<RandomBox_Block>();
}

void Cushion(Object& root) {
    Parts(root, Table("cushionBlockImage", 0));
    root.Add<Cushion_Block>();
}

void BubbleFish(Object& root) {
    HexaObject& block = Parts(root, Table("BubbleFishImage", 0));
    auto* fish = root.Add<BubbleFish_Block>();
    // The fish's component changes the idle drawer, while its two other poses are separate
    // pictures under Idle that start hidden. Hiding Idle therefore hides the fish in any pose.
    fish->spriteRenderer = IdleImage(block);
    Sprite* shoot = AddPicture(block.IdleObj.Get(), "Shoot", "bubble_fish_shoot");
    shoot->GetObject().SetActive(false);
    fish->ShootObject = &shoot->GetObject();
    Sprite* sleep = AddPicture(block.IdleObj.Get(), "Sleep", "bubble_fish_sleep");
    sleep->GetObject().SetActive(false);
    fish->SleepObject = &sleep->GetObject();
}

} // namespace

// Has to run before a pool spawns any of these blocks. The strings are lookup keys: ChangeBlock,
// for one, asks for "Special_Block" by name. Their spelling, "LegoBlcok" included, must match the
// callers exactly, so renaming one means changing each place that spawns it.
void RegisterBlockTemplates() {
    eng::World::RegisterTemplate("Normal_Block", NormalBlock);
    eng::World::RegisterTemplate("Special_Block", SpecialBlock);
    eng::World::RegisterTemplate("JandiBlock", GrassBlock);
    eng::World::RegisterTemplate("Poketball_Block", PocketBall);
    eng::World::RegisterTemplate("LegoBlcok", LegoBlock);
    eng::World::RegisterTemplate("TopSpinBlock", TopSpin);
    eng::World::RegisterTemplate("JackBlock", JackBox);
    eng::World::RegisterTemplate("PogoStart", PogoStart);
    eng::World::RegisterTemplate("PogoEnd", PogoEnd);
    eng::World::RegisterTemplate("PackBlock", Pack);
    eng::World::RegisterTemplate("RandomBox_Block", RandomBox);
    eng::World::RegisterTemplate("Cushion", Cushion);
    eng::World::RegisterTemplate("BubbleFishBlock", BubbleFish);
}

} // namespace game
