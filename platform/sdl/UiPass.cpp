/*
 * Turns the UI's graphics into one list of pixel-space triangles, split into runs that share a
 * texture and a mode, then streams the list to GL and draws it run by run. AddGraphic places and
 * tints a widget and hands it to AddImage or AddText. These must call UseTexture before adding
 * triangles, because AddTriangle counts into the last run. Order in the list is order on screen,
 * as there is no depth test. Layout lines and runs live in members that are cleared and reused,
 * which saves allocating them anew.
 */
#include "platform/sdl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "platform/sdl/StreamBuffer.h"

namespace platform::sdl {

using engine::Vec2;

namespace {

// Positions arrive in pixels with the origin at the bottom left: on a screen 1280 wide, x = 0 maps
// to -1, 640 to 0 and 1280 to 1.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites are colour images; the glyph atlas holds coverage in its red channel; plain rectangles
// fetch nothing.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 oColor;
void main() {
    if (uMode == 2) {
        oColor = vColor;
        return;
    }
    vec4 t = texture(uTexture, vUv);
    if (uMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    oColor = t * vColor;
}
)";

constexpr float kTwoPi = 6.28318531f;
/// A text shrinks to fit its rectangle down to this fraction of its size.
constexpr float kSmallestFit = 0.5f;
/// Darkness of a drop shadow under an opaque widget.
constexpr float kShadowAlpha = 0.45f;

void ToBytes(const engine::Color& c, uint8_t* out) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(engine::Clamp01(v[i]) * 255));
}

engine::Color Tinted(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// A sin of 0 is taken as unrotated, the same test AddAroundCover makes, and leaves the point
// untouched. Otherwise the point turns counterclockwise about the pivot: at 90 degrees, one lying
// 10 to the right of it lands 10 above.
Vec2 UiPass::Placement::Map(Vec2 p) const {
    if (sin == 0) return p;
    const Vec2 d = p - pivot;
    return pivot + Vec2(d.x * cos - d.y * sin, d.x * sin + d.y * cos);
}

UiPass::UiPass(bool gles, TextureCache& textures, UiFonts& fonts) : textures_(textures) {
    if (!program_.Build("ui", kVertex, kFragment, gles)) return;
    uScreen_ = program_.Uniform("uScreen");
    uTexture_ = program_.Uniform("uTexture");
    uMode_ = program_.Uniform("uMode");
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The attribute pointers keep hold of the buffer bound at this moment, so Draw can refill vbo_
    // without setting them up again. They must follow any change to Vertex.
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    gl::EnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));
    gl::BindVertexArray(0);

    // The wait comes first because the atlases are moved out of fonts below. A face that was not
    // baked is skipped, and AddText draws nothing for a face without a texture.
    fonts.Wait();
    for (int i = 0; i < UiFonts::kFaces; ++i) {
        if (!fonts.baked(i)) continue;
        fonts_[i] = std::move(fonts.atlas(i));
        fontTextures_[i] = UploadTexture(
            0, {fonts_[i].width(), fonts_[i].height(), fonts_[i].coverage().data(), true, false, true});
    }
    vertices_.reserve(4096);
    runs_.reserve(64);
    lines_.reserve(16);
    overflows_.reserve(16);
}

UiPass::~UiPass() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    for (GLuint t : fontTextures_)
        if (t) gl::DeleteTextures(1, &t);
}

int UiPass::Draw(engine::Engine& engine, glm::ivec2 screen) {
    if (!ok()) return 0;
    // sprites_ is keyed by widget address, which a widget of the next scene may happen to reuse.
    if (&engine.activeScene() != scene_) {
        sprites_.clear();  // the widgets it remembered are gone
        scene_ = &engine.activeScene();
    }
    vertices_.clear();
    runs_.clear();
    overflows_.clear();
    const Vec2 size(screen);
    engine.ui().ForEachGraphic([this, size](const engine::Canvas& canvas, const engine::Graphic& g) {
        AddGraphic(g, canvas.ScaleFor(size));
    });
    // Leaves before any GL state is touched.
    if (vertices_.empty()) return 0;

    StreamToBuffer(vbo_, capacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_.id());
    gl::Uniform2fv(uScreen_, 1, &size[0]);
    gl::Uniform1i(uTexture_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    // Plain runs sample nothing, so they keep the texture bound before them (or the first one any
    // run binds): on a software renderer each texture kind a shader meets, "none" among them, costs
    // a compile of its own.
    GLuint bound = 0;
    for (const Run& r : runs_)
        if (r.mode != Mode::Plain) {
            bound = r.texture;
            break;
        }
    gl::BindTexture(GL_TEXTURE_2D, bound);
    for (const Run& r : runs_) {
        if (r.mode != Mode::Plain && r.texture != bound) {
            bound = r.texture;
            gl::BindTexture(GL_TEXTURE_2D, bound);
        }
        gl::Uniform1i(uMode_, static_cast<GLint>(r.mode));
        gl::DrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
    return static_cast<int>(runs_.size());
}

void UiPass::AddGraphic(const engine::Graphic& g, float scale) {
    const engine::GameObject& obj = g.gameObject();
    const engine::Rect r = engine::RectOf(obj);
    Placement at;
    at.min = r.min * scale;
    at.max = r.max * scale;
    const auto* rt = obj.GetComponent<engine::RectTransform>();
    // The pivot is a fraction of the rectangle, (0, 0) being its lower left corner; without a
    // RectTransform the centre serves.
    at.pivot = at.min + (at.max - at.min) * (rt ? rt->pivot : Vec2(0.5f));
    const engine::Quat q = obj.transform().rotation();
    // w is the cosine of half the angle, so turns below about 0.16 degrees count as none and skip
    // the trigonometry. The absolute value is needed because q and -q are the same rotation. Only
    // the turn about z is used.
    if (std::abs(q.w) < 0.999999f) {
        const float z = glm::radians(engine::EulerFromQuat(q).z);
        at.cos = std::cos(z);
        at.sin = std::sin(z);
    }
    engine::Color color = g.color;
    if (const auto* button = obj.GetComponent<engine::Button>()) color = Tinted(color, button->TintNow());
    // A clear fader or overlay would still cost a full-screen blend on a software renderer.
    if (color.a <= 0) return;
    if (const auto* image = dynamic_cast<const engine::Image*>(&g))
        AddImage(*image, at, color, scale);
    else if (const auto* text = dynamic_cast<const engine::Text*>(&g))
        AddText(*text, at, color, scale);
}

int UiPass::SpriteSlot(const engine::Image& image) {
    if (image.sprite.empty()) return 0;
    SpriteCache& c = sprites_[&image];
    // The library is searched by name only when the widget's sprite name changes. A name it did
    // not know therefore keeps slot 0 until the widget is given another one or the scene changes.
    if (c.name != image.sprite) {
        c.name = image.sprite;
        c.slot = textures_.SlotForName(image.sprite);
    }
    return c.slot;
}

void UiPass::UseTexture(GLuint texture, Mode mode) {
    // Only the last run can be extended: joining an earlier one would draw these triangles beneath
    // widgets added in between. A new run starts at the current end of vertices_, so the call has
    // to come before its triangles.
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().mode == mode) return;
    runs_.push_back({texture, mode, static_cast<GLsizei>(vertices_.size()), 0});
}

void UiPass::AddTriangle(const Placement& at, const Vec2 (&p)[3], const Vec2 (&uv)[3], const uint8_t* color) {
    for (int i = 0; i < 3; ++i) {
        Vertex v{at.Map(p[i]), uv[i], {color[0], color[1], color[2], color[3]}};
        vertices_.push_back(v);
    }
    runs_.back().count += 3;
}

void UiPass::AddQuad(const Placement& at, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const uint8_t* color) {
    // p0 is the lower left corner and p1 the upper right. Empty or inverted quads are dropped
    // here, which lets callers pass zero-width fills, collapsed slices and blank glyphs unchecked.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    AddTriangle(at, {p0, {p1.x, p0.y}, p1}, {uv0, {uv1.x, uv0.y}, uv1}, color);
    AddTriangle(at, {p0, p1, {p0.x, p1.y}}, {uv0, uv1, {uv0.x, uv1.y}}, color);
}

void UiPass::AddSliced(const Placement& at, Vec2 lo, Vec2 hi, int slot, engine::Vec4 border, float scale,
                       const uint8_t* rgba, Centre centre) {
    // The given border, else the sprite's own (a texel per reference pixel), both in reference pixels;
    // shrunk to fit when the rectangle is smaller than its two borders.
    const Vec2 size = hi - lo;
    const engine::TextureImage* sprite = textures_.image(slot);
    const engine::Vec4 texBorder = sprite ? sprite->border : engine::Vec4(0);
    // Borders are left, bottom, right, top. A border given by the widget changes only the size on
    // screen; the cuts in the texture below keep to the sprite's own border.
    engine::Vec4 b = (border == engine::Vec4(0) ? texBorder : border) * scale;
    // One factor serves both axes, so corners keep their proportions. Borders of 20 + 20 in a
    // width of 30 give 0.75, so each becomes 15 and the middle column vanishes. The small floor
    // avoids dividing by zero when there is no border.
    const float fit =
        std::min({1.f, size.x / std::max(b.x + b.z, 1e-3f), size.y / std::max(b.y + b.w, 1e-3f)});
    b *= fit;
    const Vec2 tex = sprite ? Vec2(sprite->width, sprite->height) : Vec2(1);
    const float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
    // A border of 16 texels in a sprite 64 wide cuts at 0.25 and 0.75.
    const float us[4] = {0, texBorder.x / tex.x, 1 - texBorder.z / tex.x, 1};
    const float vs[4] = {0, texBorder.y / tex.y, 1 - texBorder.w / tex.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (i != 1 || j != 1 || centre == Centre::Sprite)
                AddQuad(at, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                        rgba);
    // The middle of a built-in panel is solid: drawn untextured, the largest part of a card costs a
    // software rasteriser no texture fetch.
    if (centre != Centre::Plain) return;
    UseTexture(0, Mode::Plain);
    AddQuad(at, {xs[1], ys[1]}, {xs[2], ys[2]}, {0, 0}, {1, 1}, rgba);
}

bool UiPass::SolidMiddle(int slot) {
    // A negative slot means not looked up yet, so the name search runs once. If the library lacks
    // the sprite the answer is 0, and the test below keeps untextured images from matching it.
    if (roundedSlot_ < 0) roundedSlot_ = textures_.SlotForName("UISprite");
    return slot != 0 && slot == roundedSlot_;
}

// With a width of 10 the shadow grows by 6 on each side and drops by 3.5, so it reaches 9.5 below
// the widget but only 2.5 above. A widget at alpha 0.6 or less would let the missing middle show
// through, so then the centre is drawn as well.
void UiPass::AddShadow(const Placement& at, float width, float alpha) {
    if (shadowSlot_ < 0) shadowSlot_ = textures_.SlotForName("UIShadow");
    if (shadowSlot_ == 0) return;
    UseTexture(textures_.Prepare(shadowSlot_), Mode::Sprite);
    uint8_t rgba[4];
    ToBytes(engine::Color(0, 0, 0, alpha * kShadowAlpha), rgba);
    // Light from above: the shadow falls a little below the widget.
    const Vec2 grow(width * 0.6f), drop(0, width * 0.35f);
    // Only the soft rim: the widget covers the middle.
    AddSliced(at, at.min - grow - drop, at.max + grow - drop, shadowSlot_, engine::Vec4(width * 1.6f), 1,
              rgba, alpha > 0.6f ? Centre::Skip : Centre::Sprite);
}

void UiPass::AddImage(const engine::Image& image, const Placement& at, const engine::Color& color,
                      float scale) {
    // The shadow is added first to lie underneath, and ahead of UseTexture because it opens a run
    // of its own.
    if (image.shadow > 0) AddShadow(at, image.shadow * scale, color.a);
    const int slot = SpriteSlot(image);
    UseTexture(textures_.Prepare(slot), slot == 0 ? Mode::Plain : Mode::Sprite);
    uint8_t rgba[4];
    ToBytes(color, rgba);
    const Vec2 lo = at.min, hi = at.max, size = hi - lo;
    const float fill = engine::Clamp01(image.fillAmount);
    switch (image.type) {
        case engine::ImageType::Simple:
            if (!AddAroundCover(image, at, scale, rgba)) AddQuad(at, lo, hi, {0, 0}, {1, 1}, rgba);
            break;
        case engine::ImageType::Filled:
            // The texture coordinates are cut along with the rectangle, so a fill of 0.25 uncovers
            // the left quarter of the picture instead of squeezing all of it in.
            if (image.fillMethod == engine::FillMethod::Horizontal)
                AddQuad(at, lo, {lo.x + size.x * fill, hi.y}, {0, 0}, {fill, 1}, rgba);
            else if (image.fillMethod == engine::FillMethod::Vertical)
                AddQuad(at, lo, {hi.x, lo.y + size.y * fill}, {0, 0}, {1, fill}, rgba);
            else
                AddRadialFill(at, fill, rgba);
            break;
        case engine::ImageType::Sliced:
            AddSliced(at, lo, hi, slot, image.border, scale, rgba,
                      SolidMiddle(slot) ? Centre::Plain : Centre::Sprite);
            break;
    }
}

// Draws a plain rectangle with a hole where its cover will hide it, sparing the blending of pixels
// nobody sees. False means nothing was added and the caller must draw the whole quad; true can
// also mean that the cover hides everything and no band was needed.
bool UiPass::AddAroundCover(const engine::Image& image, const Placement& at, float scale,
                            const uint8_t* color) {
    const engine::Image* cover = image.coveredBy;
    if (!cover || !image.sprite.empty() || at.sin != 0 || !cover->isActiveAndEnabled()) return false;
    // The hole is left unpainted, so the cover has to be opaque and its middle solid, with no
    // sprite or the rounded panel.
    if (cover->color.a < 1 || !(cover->sprite.empty() || SolidMiddle(SpriteSlot(*cover)))) return false;
    const engine::Quat q = cover->transform().rotation();
    if (std::abs(q.w) < 0.999999f) return false;
    // Inside the cover's border only: its rounded corners show what lies under them.
    const float inset =
        scale * std::max({cover->border.x, cover->border.y, cover->border.z, cover->border.w});
    const engine::Rect r = engine::RectOf(cover->gameObject());
    // The hole is clipped to this image's own rectangle: a cover from 100 to 300 with an inset of
    // 10 leaves 110 to 290 at most. The bands made from it do not overlap, since a translucent
    // image would look denser wherever two of them met.
    const Vec2 lo = glm::max(r.min * scale + inset, at.min), hi = glm::min(r.max * scale - inset, at.max);
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    // Four bands round the hole: below, above, then left and right of it between them.
    if (lo.y > at.min.y) AddQuad(at, at.min, {at.max.x, lo.y}, {0, 0}, {1, 1}, color);
    if (hi.y < at.max.y) AddQuad(at, {at.min.x, hi.y}, at.max, {0, 0}, {1, 1}, color);
    if (lo.x > at.min.x) AddQuad(at, {at.min.x, lo.y}, {lo.x, hi.y}, {0, 0}, {1, 1}, color);
    if (hi.x < at.max.x) AddQuad(at, {hi.x, lo.y}, {at.max.x, hi.y}, {0, 0}, {1, 1}, color);
    return true;
}

void UiPass::AddRadialFill(const Placement& at, float fill, const uint8_t* color) {
    // Clockwise from the top, as a clock hand sweeps; corners are added so every triangle of the
    // fan has its outer edge on one side of the rectangle.
    if (fill <= 0) return;
    const Vec2 c = (at.min + at.max) * 0.5f, half = (at.max - at.min) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // The point where a ray from the centre, at angle a clockwise from straight up, meets the
    // rectangle. The nearer of the two sides it heads for decides; a ray parallel to a side gets a
    // huge distance there, so the other wins.
    const auto edgePoint = [&](float a) {
        const Vec2 d(std::sin(a), std::cos(a));
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
        return c + d * t;
    };
    const auto uvOf = [&](Vec2 p) { return (p - at.min) / (at.max - at.min); };
    const float corner = std::atan2(half.x, half.y);
    // The angles of the four corners, then the full turn. In a square they are 45, 135, 225 and
    // 315 degrees, so a fill of 0.25 makes two triangles, 0 to 45 and 45 to 90, and stops.
    const float stops[5] = {corner, kTwoPi / 2 - corner, kTwoPi / 2 + corner, kTwoPi - corner, kTwoPi};
    const float end = fill * kTwoPi;
    float from = 0;
    for (float stop : stops) {
        const float to = std::min(stop, end);
        const Vec2 a = edgePoint(from), b = edgePoint(to);
        AddTriangle(at, {c, a, b}, {uvOf(c), uvOf(a), uvOf(b)}, color);
        if (to >= end) break;
        from = to;
    }
}

// Fills lines_ with byte ranges and widths at scale s, and returns the widest. A single word wider
// than the rectangle is not broken, so the result can exceed width, which tells AddText to shrink
// the text.
float UiPass::LayOut(std::string_view str, const FontAtlas& font, float s, float width) {
    // Lines: break at newlines, and at the last space before the text would overflow the width.
    lines_.clear();
    size_t begin = 0, lastSpace = std::string_view::npos;
    float pen = 0, widthAtSpace = 0, widest = 0;
    for (size_t i = 0; i < str.size();) {
        const size_t at0 = i;
        const uint32_t cp = NextCodepoint(str, i);
        if (cp == '\n') {
            lines_.push_back({begin, at0, pen});
            widest = std::max(widest, pen);
            begin = i, pen = 0, lastSpace = std::string_view::npos;
            continue;
        }
        if (cp == ' ') lastSpace = at0, widthAtSpace = pen;
        pen += font.Find(cp).advance * s;
        // With advances of 10 and a width of 100, "aaaa bbbb cccc" reaches 110 at the first c. The
        // line then ends at the second space with width 90, and reading goes back to that c to
        // measure it afresh. Spaces themselves may hang over the edge without causing a break.
        if (pen > width && lastSpace != std::string_view::npos && cp != ' ') {
            lines_.push_back({begin, lastSpace, widthAtSpace});
            widest = std::max(widest, widthAtSpace);
            i = lastSpace + 1;
            begin = i, pen = 0, lastSpace = std::string_view::npos;
        }
    }
    // The last line is added even when empty, so lines_ has at least one entry, which the block
    // height in AddText counts on.
    lines_.push_back({begin, str.size(), pen});
    return std::max(widest, pen);
}

void UiPass::AddText(const engine::Text& text, const Placement& at, const engine::Color& color, float scale) {
    const int face = text.display ? 2 : text.bold ? 1 : 0;
    const FontAtlas& font = fonts_[face];
    if (!fontTextures_[face] || text.text.empty()) return;
    const float width = at.max.x - at.min.x, height = at.max.y - at.min.y;
    const std::string_view str = text.text;
    // Scale from atlas pixels to screen pixels, for glyph sizes and advances alike.
    float s = static_cast<float>(text.fontSize) * scale / font.pixelHeight();
    const float smallest = s * kSmallestFit;
    float lineStep = 0, blockHeight = 0;
    for (;;) {
        const float widest = LayOut(str, font, s, width);
        lineStep = font.lineHeight() * s;
        // The first line takes its full ascent and descent, and every further one adds a line
        // step.
        blockHeight = (font.ascent() - font.descent()) * s + lineStep * static_cast<float>(lines_.size() - 1);
        // A pixel of slack: rounding the baselines must not count as spilling.
        const float over = std::max(widest / std::max(width, 1.f), blockHeight / std::max(height, 1.f));
        if (over <= 1.f + 1.f / std::max(height, 1.f)) break;
        // Text that still does not fit is noted in overflows_ but drawn all the same, at the last
        // size tried.
        if (!text.fitToRect || s <= smallest) {
            overflows_.push_back(&text);
            break;
        }
        // Shrinking narrows the lines and may rewrap them, so try again at the new size.
        s = std::max(smallest, s * std::max(0.9f, 1.f / over));
        // When the overshoot is under 2 percent, dividing by it barely changes the size, so a
        // further 2 percent comes off to keep the loop moving toward its end. The cap of a tenth
        // per pass above gives rewrapping a chance to make the text fit before it gets needlessly
        // small.
        if (over < 1.02f) s = std::max(smallest, s * 0.98f);
    }
    // Alignments count along rows of three from the upper left, so 4 is column 1, row 1: the
    // middle centre.
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // upper, middle, lower
    // The top edge of the whole block: in a box from 0 to 100, a block 40 high set in the middle
    // starts at 70 and ends at 30.
    const float top = row == 0   ? at.max.y
                      : row == 1 ? (at.min.y + at.max.y + blockHeight) * 0.5f
                                 : at.min.y + blockHeight;

    UseTexture(fontTextures_[face], Mode::Glyphs);
    uint8_t rgba[4];
    ToBytes(color, rgba);
    for (size_t n = 0; n < lines_.size(); ++n) {
        const Line& line = lines_[n];
        float x = column == 0   ? at.min.x
                  : column == 1 ? at.min.x + (width - line.width) * 0.5f
                                : at.max.x - line.width;
        // Line starts and baselines snap to whole pixels, while the steps between glyphs stay
        // fractional so that the widths LayOut measured still hold.
        x = std::round(x);
        const float baseline = std::round(top - font.ascent() * s - lineStep * static_cast<float>(n));
        for (size_t i = line.begin; i < line.end;) {
            // Glyph boxes measure y downward from the baseline, so y1 is the lower edge on screen
            // and goes with t1.
            const Glyph& g = font.Find(NextCodepoint(str, i));
            AddQuad(at, {x + g.x0 * s, baseline - g.y1 * s}, {x + g.x1 * s, baseline - g.y0 * s},
                    {g.s0, g.t1}, {g.s1, g.t0}, rgba);
            x += g.advance * s;
        }
    }
}

}  // namespace platform::sdl
