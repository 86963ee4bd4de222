/*
 * Turns the scene into one ordered array of quads, triangles and texts in logical screen pixels. A
 * build resets the counters, gathers the world's drawables and sorts them, then emits them,
 * followed by video frames and UI widgets, so an item's place in the array is its depth. Emitting
 * goes through next(), which recycles last frame's items, while keep() does the same for strings
 * that need a copy. World shapes pass through the view and are culled against the screen; UI and
 * video shapes are already in pixels and are not. The engine pointer, frame number and fraction
 * stored at the start of a build are read later by the placement code, so they have to be set
 * before anything is added.
 */
#include "core/render/render_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/bodies/tile_grid.h"
#include "core/camera/camera.h"
#include "core/engine/engine.h"
#include "core/particles/particle_system.h"
#include "core/render/button_prompt.h"
#include "core/render/sprite_renderer.h"
#include "core/render/tile_grid_renderer.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/ui_system.h"
#include "core/video/video_player.h"

namespace bm {

namespace {

// Plain ground colours for tiles without a sprite.
constexpr Color kSolidColour{0.36f, 0.26f, 0.18f, 1.0f};
constexpr Color kTopColour{0.33f, 0.62f, 0.24f, 1.0f};
constexpr Color kPlatformColour{0.62f, 0.45f, 0.26f, 1.0f};
constexpr float kTopShare = 0.25f;  // grass strip on an open solid tile, fraction of the tile

// Widget looks that content does not set.
constexpr Color kSliderTrack{0.18f, 0.18f, 0.22f, 0.85f};
constexpr Color kSliderFill{0.55f, 0.75f, 0.95f, 1.0f};
constexpr Color kSliderHandle{0.95f, 0.95f, 0.95f, 1.0f};
constexpr float kPressedShade = 0.75f;  // a held button darkens to this share
constexpr float kDisabledAlpha = 0.5f;  // a widget that cannot be used fades to this share
// Video text: cards in the middle of the screen, captions of a drawn shot along its bottom.
constexpr int kCardFontSize = 32;     // pixels
constexpr int kCaptionFontSize = 26;  // pixels
constexpr float kCaptionHeight = 90.0f;  // pixels
constexpr Color kFocusColour{1.0f, 0.85f, 0.2f, 1.0f};  // the frame round the pad's focus
constexpr float kFocusFrame = 3.0f;                       // its thickness, logical pixels
constexpr float kTextShadowOffset = 2.0f;  // a label's shadow lies this far down and right, reference pixels
// A button prompt's label is this share of its cap's height; each letter past the first
// widens the cap by this share of the height.
constexpr float kPromptTextShare = 0.7f;
constexpr float kPromptLetterShare = 0.45f;

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An object marked for destruction counts as gone at once, even while the graph still lists it.
bool live(const GameObject& o) { return !o.destroyRequested() && o.activeInHierarchy(); }

// Relies on the enumerators running row by row, three to a row: value 5 gives 5 % 3 = 2 across and
// 5 / 3 = 1 down, the right end of the middle row. Reordering TextAlignment would silently
// misplace labels.
DrawItem::Align alignOf(TextAlignment a) {
    const int i = static_cast<int>(a);
    return {i % 3, i / 3};
}

}  // namespace

// The reference holds only until the following call, because emplace_back may move the whole
// vector. Callers fill one item completely, or copy what they need, before asking for another.
DrawItem& RenderList::next() {
    if (count_ == items_.size()) {
        ++count_;
        return items_.emplace_back();
    }
    DrawItem& d = items_[count_++];
    // A recycled slot still carries last frame's sprite, source rect and object, and callers set
    // just the fields they use, so it is reset first.
    d = DrawItem{};
    return d;
}

// Reuses a string from an earlier frame when there is one; assign() keeps its capacity, so a text
// of similar length needs no new allocation.
std::string_view RenderList::keep(std::string_view text) {
    if (keptCount_ == kept_.size()) kept_.emplace_back();
    std::string& copy = kept_[keptCount_++];
    copy.assign(text);
    return copy;
}

// Before the first build there is no engine to ask, so the plain world matrix stands in.
Affine2 RenderList::drawnMatrix(const GameObject& object) const {
    return engine_ ? engine_->shownMatrix(object) : object.transform().worldMatrix();
}

void RenderList::build(Engine& engine) {
    RenderView view;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    if (const Camera* camera = Camera::main(engine.graph())) {
        view.center = camera->shownPosition();
        // A camera with a zero or negative size keeps the view's default, as the size sets the
        // scale between world units and pixels.
        if (camera->orthographicSize > 0.0f) view.orthographicSize = camera->orthographicSize;
        background = camera->backgroundColor;
    }
    build(engine, view, background);
}

void RenderList::build(Engine& engine, const RenderView& view, Color background) {
    view_ = view;
    background_ = background;
    engine_ = &engine;
    frame_ = engine.clock().frameCount();
    frameFraction_ = engine.clock().frameFraction();
    // Only the counters go back to zero; the items and strings stay allocated for next() and
    // keep() to overwrite. The set of missing sprite names is deliberately left alone, so that a
    // name is not logged again in the next frame.
    count_ = 0;
    keptCount_ = 0;
    collectWorld(engine);
    // Each source is stored as a void pointer taken from the exact type its kind names, so the
    // cast in a case has to name that same type. A new kind needs both a branch in collectWorld
    // and a case here.
    for (const WorldEntry& e : world_) {
        switch (e.kind) {
            case WorldEntry::Kind::Sprite:
                addSprite(*static_cast<const SpriteRenderer*>(e.source));
                break;
            case WorldEntry::Kind::Tiles:
                addTiles(*static_cast<const TileGrid*>(e.source), e.look);
                break;
            case WorldEntry::Kind::Particles:
                addParticles(*static_cast<const ParticleSystem*>(e.source));
                break;
            case WorldEntry::Kind::Prompt:
                addPrompt(engine, *static_cast<const ButtonPrompt*>(e.source));
                break;
        }
    }
    addVideos(engine);
    addUi(engine);
}

void RenderList::collectWorld(Engine& engine) {
    world_.clear();
    for (const GameObject* o : engine.graph().objects()) {
        // Inactive and dying objects drop out here with all their components, so the add methods
        // for the world need not test for them.
        if (!o || !live(*o)) continue;
        for (const auto& up : o->components()) {
            const Component* c = up.get();
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                // The sequence is the list's size before the push, which numbers the entries 0, 1,
                // 2 and so on. Renderers without a sprite are left out, which lets addSprite
                // dereference it unchecked.
                if (s->sprite) world_.push_back({s->sortingOrder, world_.size(), s, WorldEntry::Kind::Sprite, nullptr});
            } else if (auto* g = dynamic_cast<const TileGrid*>(c)) {
                // A grid without a renderer is still drawn, at order 0 in the plain colours; a
                // renderer that is present but disabled hides the grid.
                const TileGridRenderer* look = o->getComponent<TileGridRenderer>();
                if (look && !look->enabled()) continue;
                world_.push_back({look ? look->sortingOrder : 0, world_.size(), g, WorldEntry::Kind::Tiles, look});
            } else if (auto* b = dynamic_cast<const ButtonPrompt*>(c)) {
                world_.push_back({b->sortingOrder, world_.size(), b, WorldEntry::Kind::Prompt, nullptr});
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(c)) {
                if (!p->particles().empty())
                    world_.push_back({0, world_.size(), p, WorldEntry::Kind::Particles, nullptr});
            }
        }
    }
    // Stable by the sequence number: std::stable_sort would allocate its buffer every frame.
    std::sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

// Corners come in the order top left, top right, bottom right, bottom left, which the texture
// mapping and addPrompt's text box depend on. Returns null when the quad is fully transparent or
// off screen, otherwise the new item, valid until next() is called again.
DrawItem* RenderList::addWorldQuad(const std::array<Vec2, 4>& world, const Sprite* sprite, Color color,
                                   const GameObject* object) {
    if (color.a <= 0.0f) return nullptr;
    std::array<Vec2, 4> screen;
    // The bounds start inside out at the screen's limits. If all corners lie right of the screen,
    // minX stays at kWidth and the test below rejects the quad; the other three sides work alike.
    float minX = RenderView::kWidth, minY = RenderView::kHeight, maxX = 0.0f, maxY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        screen[i] = view_.worldToScreen(world[i]);
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    // The test uses the bounding box, so a rotated quad near a screen corner may be kept although
    // none of it shows. The reverse cannot happen: a quad that touches the inside of the screen is
    // kept.
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= RenderView::kWidth || minY >= RenderView::kHeight) return nullptr;
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Quad;
    d.layer = DrawItem::Layer::World;
    d.sprite = sprite;
    if (sprite) {
        d.srcW = sprite->width;
        d.srcH = sprite->height;
    }
    d.corners = screen;
    d.color = color;
    d.object = object;
    return &d;
}

void RenderList::addWorldTriangle(Vec2 a, Vec2 b, Vec2 c, Color color, const GameObject* object) {
    if (color.a <= 0.0f) return;
    Vec2 p[3] = {view_.worldToScreen(a), view_.worldToScreen(b), view_.worldToScreen(c)};
    float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= RenderView::kWidth || minY >= RenderView::kHeight) return;
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Triangle;
    d.layer = DrawItem::Layer::World;
    // An item has four corners, so a triangle repeats its last one to fill the array.
    d.corners = {p[0], p[1], p[2], p[2]};
    d.color = color;
    d.object = object;
}

void RenderList::addSprite(const SpriteRenderer& r) {
    const Sprite& s = *r.sprite;
    const Vec2 size = s.worldSize();
    // Edges are relative to the pivot. A sprite 2 units wide with pivot x 0.25 runs from -0.5 to
    // 1.5; flipped it runs from 0.5 to -1.5, so left and right trade sides and the picture is
    // mirrored.
    float left = -s.pivot.x * size.x, right = left + size.x;
    float bottom = -s.pivot.y * size.y, top = bottom + size.y;
    // Flips mirror the picture about the pivot, which is the object's origin.
    if (r.flipX) {
        left = -left;
        right = -right;
    }
    if (r.flipY) {
        top = -top;
        bottom = -bottom;
    }
    const Affine2 m = drawnMatrix(r.gameObject());
    addWorldQuad({m.apply({left, top}), m.apply({right, top}), m.apply({right, bottom}), m.apply({left, bottom})}, &s,
                 r.color, &r.gameObject());
}

// Adds a cap and, on top of it, the name of the control now bound to the button. Only the
// translation of the object's matrix is used, so the prompt stays upright and keeps its size
// however the object is turned or scaled.
void RenderList::addPrompt(Engine& engine, const ButtonPrompt& p) {
    const std::string label = engine.input().controlLabel(p.button);
    // The cap is square for one letter and widens by about a letter's width for each more.
    const float h = p.height;
    // A three-letter label on a cap of height 1 gives 1 + 0.45 * 2 = 1.9 units of width. The size
    // test keeps an empty label from wrapping the unsigned subtraction; it gets a square cap.
    const float w = h * (1.0f + kPromptLetterShare * static_cast<float>(label.size() > 1 ? label.size() - 1 : 0));
    const Vec2 c = drawnMatrix(p.gameObject()).translation;
    DrawItem* cap = addWorldQuad({c + Vec2{-w / 2, h / 2}, c + Vec2{w / 2, h / 2}, c + Vec2{w / 2, -h / 2},
                                  c + Vec2{-w / 2, -h / 2}},
                                 nullptr, p.capColor, &p.gameObject());
    // The label depends on the cap: when the cap is culled or fully transparent, no text is added
    // either.
    if (!cap || p.textColor.a <= 0.0f) return;
    const std::array<Vec2, 4> box = cap->corners;  // next() may move the items
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Text;
    d.layer = DrawItem::Layer::World;
    d.corners = box;
    // The label is a local string that dies with this call, so the item is given the list's own
    // copy.
    d.text = keep(label);
    // World height becomes pixels through the view: a cap 1 unit high at 57.5 pixels per unit
    // gives 40.25, rounded to 40. The floor of 1 keeps a tiny or far zoomed-out prompt from asking
    // for size 0.
    d.fontSize = std::max(1, static_cast<int>(std::lround(h * kPromptTextShare * view_.pixelsPerUnit())));
    d.color = p.textColor;
    d.align = {1, 1};
    d.object = &p.gameObject();
}

// Column 0 starts at the object's origin and rows run downwards from it, so row r spans y from -r
// * t to -(r + 1) * t in the grid's space. The method finds the visible range of tiles, then draws
// each as a sprite, a merged plain quad or a slope triangle.
void RenderList::addTiles(const TileGrid& grid, const TileGridRenderer* look) {
    if (grid.rows.empty() || grid.tileSize <= 0.0f) return;
    const float t = grid.tileSize;
    const Affine2 m = drawnMatrix(grid.gameObject());
    const Color tint = look ? look->color : Color{};
    const GameObject* owner = &grid.gameObject();

    // The visible part of the grid: the screen's corners taken into the grid's space.
    const Affine2 inv = m.inverse();
    // All four screen corners are taken, since a turned grid can have its extremes at any of them.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{RenderView::kWidth, 0}, Vec2{0, RenderView::kHeight},
                        Vec2{RenderView::kWidth, RenderView::kHeight}}) {
        Vec2 local = inv.apply(view_.screenToWorld(corner));
        minX = std::min(minX, local.x);
        maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y);
        maxY = std::max(maxY, local.y);
    }
    const int rowCount = static_cast<int>(grid.rows.size());
    // With t = 1 and minX = -2.5 the floor is -3, clamped to column 0; maxX = 7.3 gives column 7.
    // When the grid lies wholly off screen, first ends up above last and the loops do not run.
    const int colFirst = std::max(0, static_cast<int>(std::floor(minX / t)));
    const int colLast = std::min(grid.columns() - 1, static_cast<int>(std::floor(maxX / t)));
    // The sign flips because rows count downwards: maxY = -2.4 with t = 1 gives row 2, which spans
    // -2 to -3. The upper bound in y therefore yields the first row, and the lower bound the last.
    const int rowFirst = std::max(0, static_cast<int>(std::floor(-maxY / t)));
    const int rowLast = std::min(rowCount - 1, static_cast<int>(std::floor(-minY / t)));

    auto quad = [&](float x0, float x1, float yTop, float yBottom, const Sprite* sprite, Color colour) {
        addWorldQuad({m.apply({x0, yTop}), m.apply({x1, yTop}), m.apply({x1, yBottom}), m.apply({x0, yBottom})}, sprite,
                     multiply(colour, tint), owner);
    };
    // A tile under a block or a slope is not open to the sky.
    auto coveredAt = [&](int col, int row) {
        const char above = grid.at(col, row - 1);
        return above == '#' || above == '/' || above == '\\';
    };

    // Null means "draw it plain". An open solid tile prefers the top sprite and falls back to the
    // solid one; a covered tile uses the solid one alone, so a renderer with just a top sprite
    // leaves covered tiles plain.
    auto spriteFor = [&](int col, int row) -> const Sprite* {
        if (!look) return nullptr;
        switch (grid.at(col, row)) {
            case '#':
                return (look->top && !coveredAt(col, row)) ? look->top.get() : look->solid.get();
            case '=':
                return look->platform.get();
            case '/':
                return look->slopeRight.get();
            case '\\':
                return look->slopeLeft.get();
            default:
                return nullptr;
        }
    };

    // Every edge is computed from its own tile index, never as a neighbour's edge plus a tile,
    // so two tiles that meet compute the same value for the edge they share.
    for (int row = rowFirst; row <= rowLast; ++row) {
        const float top = -row * t, bottom = -(row + 1) * t;
        // The loop header has no step: each path moves col forward itself, by one tile or past a
        // whole run. A new branch must do so too, or the loop never ends.
        for (int col = colFirst; col <= colLast;) {
            const char ch = grid.at(col, row);
            const float left = col * t, right = (col + 1) * t;
            if (const Sprite* sprite = spriteFor(col, row)) {
                quad(left, right, top, bottom, sprite, Color{});
                ++col;
                continue;
            }
            if (ch == '#' || ch == '=') {
                // A run of plain tiles is one quad; the grass strip runs along open tops.
                int end = col + 1;
                while (end <= colLast && grid.at(end, row) == ch && !spriteFor(end, row)) ++end;
                if (ch == '=') {
                    // A platform fills only the top quarter of its tile; the space beneath it
                    // stays empty.
                    quad(left, end * t, top, top - t * kTopShare, nullptr, kPlatformColour);
                } else {
                    quad(left, end * t, top, bottom, nullptr, kSolidColour);
                    // Splits the run into stretches with open tops. For columns 3 to 6 with column
                    // 5 covered, one strip goes from 3t to 5t and another from 6t to 7t. The
                    // strips follow the solid quad so that they lie over it.
                    for (int c = col; c < end;) {
                        if (coveredAt(c, row)) {
                            ++c;
                            continue;
                        }
                        int stripEnd = c;
                        while (stripEnd < end && !coveredAt(stripEnd, row)) ++stripEnd;
                        quad(c * t, stripEnd * t, top, top - t * kTopShare, nullptr, kTopColour);
                        c = stripEnd;
                    }
                }
                col = end;
                continue;
            }
            if (ch == '/' || ch == '\\') {
                // Both slopes share the full bottom edge and differ in the raised corner: right
                // for '/', left for the backslash. Characters not handled here draw nothing.
                Vec2 high = ch == '/' ? Vec2{right, top} : Vec2{left, top};
                addWorldTriangle(m.apply({left, bottom}), m.apply({right, bottom}), m.apply(high),
                                 multiply(kSolidColour, tint), owner);
            }
            ++col;
        }
    }
}

// Particle positions are taken as world coordinates, so the owner's matrix is not applied; the
// owner is only recorded on the items.
void RenderList::addParticles(const ParticleSystem& p) {
    const GameObject* owner = &p.gameObject();
    // Between where the last two game frames left each particle, when it was simulated in the latest.
    const bool between = p.simulatedFrame() == frame_ && frameFraction_ < 1.0f;
    for (const Particle& q : p.particles()) {
        const float h = q.size * 0.5f;
        Color c = q.color;
        // Particles fade out over their life.
        if (q.lifetime > 0.0f) c.a *= std::clamp(1.0f - q.age / q.lifetime, 0.0f, 1.0f);
        // Moving from x = 2 to x = 4 with a fraction of 0.25 draws the particle at 2.5.
        const Vec2 at = between ? q.previous + (q.position - q.previous) * frameFraction_ : q.position;
        addWorldQuad(
            {Vec2{at.x - h, at.y + h}, Vec2{at.x + h, at.y + h}, Vec2{at.x + h, at.y - h}, Vec2{at.x - h, at.y - h}},
            nullptr, c, owner);
    }
}

// Walks the objects a second time instead of joining the sorted world list, so that a video covers
// the world whatever the sorting orders are.
void RenderList::addVideos(Engine& engine) {
    for (const GameObject* o : engine.graph().objects()) {
        if (!o || !live(*o)) continue;
        for (const auto& c : o->components())
            if (auto* player = dynamic_cast<const VideoPlayer*>(c.get()); player && player->enabled())
                if (const VideoFrame* frame = player->currentFrame()) addVideoFrame(engine, *frame, o);
    }
}

// A frame is drawn in one of two ways over its background: a named still picture by itself, or
// layers followed by text. The still wins, and its branch returns even if the sprite fails to
// load, leaving just the background.
void RenderList::addVideoFrame(Engine& engine, const VideoFrame& frame, const GameObject* object) {
    const float w = RenderView::kWidth, h = RenderView::kHeight;
    addRect(DrawItem::Layer::Ui, {0.0f, 0.0f}, {w, h}, frame.background);
    // addRect returns nothing and leaves the owner unset, so it is written to the item just added.
    // This holds only while addRect adds exactly one item.
    items_[count_ - 1].object = object;
    if (!frame.sprite.empty()) {
        // A still picture fills as much of the screen as its shape allows.
        if (const Sprite* sprite = uiSprite(engine, frame.sprite); sprite && sprite->width > 0 && sprite->height > 0) {
            // The smaller ratio makes the whole picture fit: 400 by 400 on the 1200 by 575 screen
            // scales by 1.4375 to 575 by 575, centred with 312.5 pixels free on either side.
            const float scale = std::min(w / sprite->width, h / sprite->height);
            const Vec2 size{sprite->width * scale, sprite->height * scale};
            addRect(DrawItem::Layer::Ui, {(w - size.x) * 0.5f, (h - size.y) * 0.5f}, size, Color{}, sprite);
            items_[count_ - 1].object = object;
        }
        return;
    }
    for (const VideoLayer& layer : frame.layers) {
        const Sprite* sprite = uiSprite(engine, layer.sprite);
        if (!sprite) continue;
        const Vec2 size{sprite->width * layer.scale, sprite->height * layer.scale};
        // The pivot is measured from the bottom-left; the screen's y grows downwards.
        const Vec2 topLeft{layer.position.x - sprite->pivot.x * size.x, layer.position.y - (1.0f - sprite->pivot.y) * size.y};
        addRect(DrawItem::Layer::Ui, topLeft, size, Color{}, sprite);
        DrawItem& d = items_[count_ - 1];
        d.object = object;
        // Swapping the left and right corners mirrors the picture within its rectangle. It turns
        // about the rectangle's middle, not about the pivot as addSprite does.
        if (layer.flipX) {
            std::swap(d.corners[0], d.corners[1]);
            std::swap(d.corners[2], d.corners[3]);
        }
    }
    if (frame.text.empty()) return;
    if (frame.isShot())
        addText(DrawItem::Layer::Ui, {40.0f, h - kCaptionHeight}, {w - 80.0f, kCaptionHeight - 20.0f}, frame.text,
                kCaptionFontSize, frame.color, {1, 1});
    else
        addText(DrawItem::Layer::Ui, {60.0f, 0.0f}, {w - 120.0f, h}, frame.text, kCardFontSize, frame.color, {1, 1});
    items_[count_ - 1].object = object;
}

void RenderList::addUi(Engine& engine) {
    const UiSystem* ui = engine.system<UiSystem>();
    if (!ui) return;
    // The UI system's order is also its hit-test order, so what is on top takes the press.
    ui->canvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) {
        const Vec2 ref = canvas->referenceResolution;
        // A reference size of zero or less has no usable scale and would divide by zero, so the
        // canvas is skipped.
        if (ref.x <= 0.0f || ref.y <= 0.0f) continue;
        // The axes scale separately: a reference of 600 by 575 gives (2, 1), which stretches
        // widgets sideways instead of leaving bars.
        const Vec2 scale{RenderView::kWidth / ref.x, RenderView::kHeight / ref.y};
        UiSystem::widgetsInDrawOrder(*canvas, widgets_);
        for (const GameObject* widget : widgets_) addWidget(engine, *widget, scale);
    }
}

// Draws one widget's parts from back to front: image, slider, focus frame, text shadow, text.
// Without an enabled RectTransform there is no place to draw, so all of them are skipped.
void RenderList::addWidget(Engine& engine, const GameObject& object, Vec2 scale) {
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (!rt || !rt->enabled()) return;
    UiRect r = rt->screenRect();
    r = {r.x * scale.x, r.y * scale.y, r.width * scale.x, r.height * scale.y};
    const Image* image = object.getComponent<Image>();
    if (image && image->enabled()) addImage(engine, *image, r);
    if (const Slider* slider = object.getComponent<Slider>(); slider && slider->enabled())
        addSlider(*slider, r, image && image->enabled());
    // The system pointer needs no test here because addUi, the caller, returns early when there is
    // no UiSystem.
    if (const Component* focused = engine.system<UiSystem>()->focus().focused();
        focused && &focused->gameObject() == &object) {
        const float t = kFocusFrame;
        // The four bars lie outside the rect, so they do not hide its content. The top and bottom
        // bars reach over the corners and the side bars span only the rect's height, so no corner
        // is drawn twice.
        addRect(DrawItem::Layer::Ui, {r.x - t, r.y - t}, {r.width + 2 * t, t}, kFocusColour);
        addRect(DrawItem::Layer::Ui, {r.x - t, r.y + r.height}, {r.width + 2 * t, t}, kFocusColour);
        addRect(DrawItem::Layer::Ui, {r.x - t, r.y}, {t, r.height}, kFocusColour);
        addRect(DrawItem::Layer::Ui, {r.x + r.width, r.y}, {t, r.height}, kFocusColour);
    }
    if (const Text* text = object.getComponent<Text>();
        text && text->enabled() && !text->text.empty() && text->color.a > 0.0f) {
        if (text->shadowColor.a > 0.0f) {
            // The shadow fades with the words it lies under.
            Color shade = text->shadowColor;
            shade.a *= text->color.a;
            const UiRect s{r.x + kTextShadowOffset * scale.x, r.y + kTextShadowOffset * scale.y, r.width, r.height};
            addLabel(object, *text, s, scale, shade);
        }
        addLabel(object, *text, r, scale, text->color);
    }
}

void RenderList::addLabel(const GameObject& object, const Text& text, const UiRect& r, Vec2 scale, Color color) {
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Text;
    d.layer = DrawItem::Layer::Ui;
    d.corners = {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height},
                 Vec2{r.x, r.y + r.height}};
    // The string belongs to the Text component, not to a local as in addPrompt, so no copy is made
    // through keep().
    d.text = text.text;
    // Letters follow the vertical scale alone: size 20 with scale.y = 1.5 gives 30 pixels,
    // whatever the horizontal stretch is.
    d.fontSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale.y)));
    d.color = color;
    d.align = alignOf(text.alignment);
    d.object = &object;
}

// Returns null for an empty name or a failed load. Callers choose what that means: addImage draws
// a plain coloured rectangle, addVideoFrame leaves the picture out.
const Sprite* RenderList::uiSprite(Engine& engine, const std::string& name) {
    if (name.empty()) return nullptr;
    std::string error;
    auto sprite = engine.assets().get<Sprite>(name, error);
    // insert() reports true only the first time a name goes in, so a sprite that fails in every
    // frame is logged once.
    if (!sprite && missingSprites_.insert(name).second)
        engine.log().warning("image sprite '" + name + "' is drawn as a plain rectangle: " + error);
    // The library's cache keeps the sprite alive for the run.
    return sprite.get();
}

// Settles the colour from the button's state, picks the sprite, then draws the filled part.
// Disabled is tested before pressed, so a button that cannot be used never shows the held shade.
void RenderList::addImage(Engine& engine, const Image& image, const UiRect& r) {
    Color c = image.color;
    if (const Button* b = image.gameObject().getComponent<Button>()) {
        if (!b->interactable)
            c.a *= kDisabledAlpha;
        else if (b->isPressed())
            c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    }
    const float fill = image.fillAmount();
    if (c.a <= 0.0f || fill <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    const Button* button = image.gameObject().getComponent<Button>();
    const bool locked = button && !button->interactable && !button->disabledSprite.empty();
    if (locked) c = image.color;  // the padlock picture says it; no fading on top
    const Sprite* sprite = uiSprite(engine, locked ? button->disabledSprite : image.sprite);
    // A full radial image falls through to the single quad below, which is cheaper than a fan and
    // gives the same rectangle.
    if (image.fillMethod == FillMethod::Radial && fill < 1.0f) {
        addRadialFill(r, sprite, c, fill, &image.gameObject());
        return;
    }
    float x = r.x, y = r.y, w = r.width, h = r.height;
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Quad;
    d.layer = DrawItem::Layer::Ui;
    d.sprite = sprite;
    d.color = c;
    d.object = &image.gameObject();
    if (sprite) {
        d.srcW = sprite->width;
        d.srcH = sprite->height;
    }
    if (fill < 1.0f && image.fillMethod == FillMethod::Horizontal) {
        // Screen width and source width shrink together, so the picture is uncovered from the left
        // rather than squeezed: a 64-pixel sprite at 0.25 shows its first 16 columns. At least one
        // source pixel is kept for very small fills.
        w *= fill;
        if (sprite) d.srcW = std::max(1, static_cast<int>(std::lround(sprite->width * fill)));
    } else if (fill < 1.0f && image.fillMethod == FillMethod::Vertical) {
        // Fills from the bottom up. At 0.25 a rect 100 high starts 75 lower and is 25 high, and a
        // 64-pixel sprite uses its last 16 rows, from srcY = 48.
        y += h * (1.0f - fill);
        h *= fill;
        if (sprite) {
            d.srcH = std::max(1, static_cast<int>(std::lround(sprite->height * fill)));
            d.srcY = sprite->height - d.srcH;
        }
    }
    d.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

void RenderList::addRadialFill(const UiRect& r, const Sprite* sprite, Color color, float amount,
                               const GameObject* object) {
    // Clockwise from the top: a fan of triangles from the centre to the rect's edge,
    // split at the corners so that every triangle's outer edge lies on one side.
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The angle from straight up to the top right corner. For a 200 by 100 rect it is atan2(100,
    // 50), about 63.4 degrees; the other three corners follow by symmetry.
    const float corner = std::atan2(hw, hh);
    const float end = amount * kTwoPi;
    // Six slots are the most that can be needed: the start, four corners and the end. For the 200
    // by 100 rect at amount 0.5 the list is 0, 63.4, 116.6 and 180 degrees, which makes three
    // triangles.
    float angles[6] = {0.0f};
    int n = 1;
    for (float a : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner, kTwoPi - corner})
        if (a < end) angles[n++] = a;
    angles[n++] = end;
    // Follows the ray at angle a until it meets the nearer side. Angle 0 points up, as screen y
    // grows downwards. A ray parallel to a pair of sides gets a huge distance for it, so the other
    // pair decides and nothing divides by zero.
    auto edge = [&](float a) {
        const Vec2 d{std::sin(a), -std::cos(a)};
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // Texture positions are in sprite pixels, not 0 to 1, and come from the point's place in the
    // full rect, so the picture stays still while the fan grows.
    auto uvOf = [&](Vec2 p) {
        return sprite ? Vec2{(p.x - r.x) / r.width * sprite->width, (p.y - r.y) / r.height * sprite->height} : Vec2{};
    };
    for (int i = 0; i + 1 < n; ++i) {
        const Vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
        DrawItem& d = next();
        d.kind = DrawItem::Kind::Triangle;
        d.layer = DrawItem::Layer::Ui;
        d.sprite = sprite;
        d.corners = {c, a, b, b};
        d.uv = {uvOf(c), uvOf(a), uvOf(b)};
        d.color = color;
        d.object = object;
    }
}

// Draws track, fill and handle in that order. When the widget has an enabled image, that image
// serves as the background and the track is left out.
void RenderList::addSlider(const Slider& slider, const UiRect& r, bool hasBackground) {
    const float alpha = slider.interactable ? 1.0f : kDisabledAlpha;
    const float t = slider.normalizedValue();
    const float trackH = r.height * 0.4f;
    const float trackY = r.y + (r.height - trackH) * 0.5f;
    const GameObject* owner = &slider.gameObject();
    auto rect = [&](float x, float y, float w, float h, Color c) {
        // Returning before addRect also protects the line that sets the owner, which would
        // otherwise mark an earlier item. At value 0 the fill has no width and adds nothing.
        if (w <= 0.0f || h <= 0.0f) return;
        c.a *= alpha;
        addRect(DrawItem::Layer::Ui, {x, y}, {w, h}, c);
        items_[count_ - 1].object = owner;
    };
    if (!hasBackground) rect(r.x, trackY, r.width, trackH, kSliderTrack);
    rect(r.x, trackY, r.width * t, trackH, kSliderFill);
    const float handle = r.height;
    // The handle is a square centred on the value, so it sticks out by half its width at either
    // end: at value 0 with height 40 it starts 20 pixels left of the rect.
    rect(r.x + r.width * t - handle * 0.5f, r.y, handle, handle, kSliderHandle);
}

void RenderList::addRect(DrawItem::Layer layer, Vec2 topLeft, Vec2 size, Color color, const Sprite* sprite) {
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Quad;
    d.layer = layer;
    d.sprite = sprite;
    if (sprite) {
        d.srcW = sprite->width;
        d.srcH = sprite->height;
    }
    d.corners = {topLeft, Vec2{topLeft.x + size.x, topLeft.y}, topLeft + size, Vec2{topLeft.x, topLeft.y + size.y}};
    d.color = color;
}

void RenderList::addTriangle(DrawItem::Layer layer, Vec2 a, Vec2 b, Vec2 c, Color color) {
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Triangle;
    d.layer = layer;
    d.corners = {a, b, c, c};
    d.color = color;
}

void RenderList::addText(DrawItem::Layer layer, Vec2 topLeft, Vec2 size, std::string_view text, int fontSize,
                         Color color, DrawItem::Align align) {
    // The item receives the view of the stored copy, so the caller's buffer may go away after the
    // call.
    const std::string_view copy = keep(text);
    DrawItem& d = next();
    d.kind = DrawItem::Kind::Text;
    d.layer = layer;
    d.corners = {topLeft, Vec2{topLeft.x + size.x, topLeft.y}, topLeft + size, Vec2{topLeft.x, topLeft.y + size.y}};
    d.text = copy;
    d.fontSize = fontSize;
    d.color = color;
    d.align = align;
}

}  // namespace bm
