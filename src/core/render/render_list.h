#pragma once
// What to draw for one frame, in order, on the logical 1200 × 575 screen. No
// drawing library is involved, so the placement and order are testable.
//
// Order: the world first — sprites, tile grids, button prompts and particle effects sorted by
// sorting order, then object creation order (particles use order 0) — then the
// frame of every playing (active, enabled) video player over the whole screen, then
// every canvas's widgets in the UI system's draw order (canvases by sorting
// order; widgets parent before children; on one widget the image, the slider,
// then the text), then the overlay the front end adds (on-screen controls).
// World items wholly outside the screen are left out; tile grids only visit
// their visible tiles, so a long level costs what is on screen.
#include <cstdint>
#include <deque>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/math/affine2.h"
#include "core/render/draw_item.h"
#include "core/render/render_view.h"

namespace bm {

class ButtonPrompt;
class Canvas;
class Engine;
class GameObject;
class Image;
class Slider;
class Text;
class SpriteRenderer;
class TileGrid;
class TileGridRenderer;
class ParticleSystem;
struct UiRect;
struct VideoFrame;

class RenderList {
public:
    // Rebuilds the list from the current scene as the main camera sees it (without
    // a camera: the world origin at the centre, 5 units up to the top edge, black).
    void build(Engine& engine);
    // The same through a given view.
    void build(Engine& engine, const RenderView& view, Color background = {0.0f, 0.0f, 0.0f, 1.0f});

    // Overlay drawing for the front end, on top of everything built.
    void add(const DrawItem& item) { next() = item; }
    void addRect(DrawItem::Layer layer, Vec2 topLeft, Vec2 size, Color color, const Sprite* sprite = nullptr);
    void addTriangle(DrawItem::Layer layer, Vec2 a, Vec2 b, Vec2 c, Color color);
    // The list keeps its own copy of `text` for the item.
    void addText(DrawItem::Layer layer, Vec2 topLeft, Vec2 size, std::string_view text, int fontSize, Color color,
                 DrawItem::Align align);

    std::span<const DrawItem> items() const { return {items_.data(), count_}; }
    const RenderView& view() const { return view_; }
    // The colour behind everything.
    Color background() const { return background_; }

private:
    // Collected in object creation order, then component order; a stable sort by
    // `order` keeps that order among equals.
    struct WorldEntry {
        int order;
        size_t sequence;  // collection order, which breaks ties
        const void* source;
        enum class Kind { Sprite, Tiles, Particles, Prompt } kind;
        const TileGridRenderer* look;  // Tiles only
    };

    void collectWorld(Engine& engine);
    void addSprite(const SpriteRenderer& r);
    void addTiles(const TileGrid& grid, const TileGridRenderer* look);
    void addParticles(const ParticleSystem& p);
    void addPrompt(Engine& engine, const ButtonPrompt& p);
    void addVideos(Engine& engine);
    void addVideoFrame(Engine& engine, const VideoFrame& frame, const GameObject* object);
    void addUi(Engine& engine);
    void addWidget(Engine& engine, const GameObject& object, Vec2 scale);
    // One drawing of a label's words in `rect` (screen pixels) and `color`: the words, or their shadow.
    void addLabel(const GameObject& object, const Text& text, const UiRect& rect, Vec2 scale, Color color);
    void addImage(Engine& engine, const Image& image, const UiRect& rect);
    void addSlider(const Slider& slider, const UiRect& rect, bool hasBackground);
    void addRadialFill(const UiRect& rect, const Sprite* sprite, Color color, float amount, const GameObject* object);
    // A world-space quad given by its four corners in world units; culled when off screen.
    DrawItem* addWorldQuad(const std::array<Vec2, 4>& world, const Sprite* sprite, Color color,
                           const GameObject* object);
    void addWorldTriangle(Vec2 a, Vec2 b, Vec2 c, Color color, const GameObject* object);
    const Sprite* uiSprite(Engine& engine, const std::string& name);
    // The object's world matrix where it is shown: between its poses at the end of the last
    // two game frames (FrameInterpolator), each between two physics steps (MotionInterpolator).
    Affine2 drawnMatrix(const GameObject& object) const;
    DrawItem& next();
    // A copy of `text` that lives until the next build.
    std::string_view keep(std::string_view text);

    RenderView view_;
    const Engine* engine_ = nullptr;
    uint64_t frame_ = 0;          // the latest game frame
    float frameFraction_ = 1.0f;  // how far the picture is from the frame before to it
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    // The first count_ are this frame's; the rest are kept, so that a frame like the last one
    // builds without allocating.
    std::vector<DrawItem> items_;
    size_t count_ = 0;
    // The copies of texts the list was handed or made (button labels, video captions), the
    // first keptCount_ this frame's. A deque never moves its strings, so the views into them
    // hold while more are added; each keeps its room for the next frame.
    std::deque<std::string> kept_;
    size_t keptCount_ = 0;
    std::vector<WorldEntry> world_;
    std::vector<Canvas*> canvases_;
    std::vector<GameObject*> widgets_;
    // Image sprite names already reported missing, so the log gets one line each.
    std::set<std::string, std::less<>> missingSprites_;
};

}  // namespace bm
