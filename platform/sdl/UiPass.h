#pragma once
// Draws the UI canvases over the 3D view, in the UI system's order (so what is drawn on top is what
// the pointer hits): images with colour, sprites, nine-slice borders and horizontal, vertical or
// radial fills; texts from a glyph atlas, wrapped to their rectangles; buttons tinted by their
// pressed and disabled looks. One draw call per run of quads sharing a texture.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/Shader.h"
#include "platform/sdl/TextureCache.h"

namespace engine {
class Engine;
class Scene;
class Graphic;
class Image;
class Text;
struct Rect;
}  // namespace engine

namespace platform::sdl {

class UiPass {
  public:
    /// Takes the baked atlases out of fonts (waiting for them).
    UiPass(bool gles, TextureCache& textures, UiFonts& fonts);
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;
    ~UiPass();
    bool ok() const { return program_.id() != 0; }

    /// Draws every live canvas; returns the number of draw calls.
    int Draw(engine::Engine& engine, glm::ivec2 screen);
    /// Texts of the last drawn frame that spill out of their rectangles even at their smallest size.
    const std::vector<const engine::Text*>& overflows() const { return overflows_; }
    /// Vertices the last drawn frame sent.
    size_t vertexCount() const { return vertices_.size(); }

  private:
    struct Vertex {
        engine::Vec2 position;
        engine::Vec2 uv;
        uint8_t color[4];
    };
    /// Screen placement of a widget: its rectangle in pixels and the turn about its pivot.
    struct Placement {
        engine::Vec2 min, max, pivot;
        float cos = 1, sin = 0;
        engine::Vec2 Map(engine::Vec2 p) const;
    };
    enum class Mode { Sprite = 0, Glyphs = 1, Plain = 2 };  // as the shader's uMode
    struct Run {
        GLuint texture;
        Mode mode;
        GLsizei first, count;
    };
    struct Line {
        size_t begin, end;
        float width;
    };
    struct SpriteCache {
        std::string name;
        int slot;
    };

    void AddGraphic(const engine::Graphic& g, float scale);
    void AddImage(const engine::Image& image, const Placement& at, const engine::Color& color, float scale);
    void AddText(const engine::Text& text, const Placement& at, const engine::Color& color, float scale);
    /// Breaks str into lines_ no wider than width at glyph scale s; returns the widest line's width.
    float LayOut(std::string_view str, const FontAtlas& font, float s, float width);
    /// A quad; corners in pixels before the widget's turn.
    void AddQuad(const Placement& at, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 uv0, engine::Vec2 uv1,
                 const uint8_t* color);
    void AddTriangle(const Placement& at, const engine::Vec2 (&p)[3], const engine::Vec2 (&uv)[3],
                     const uint8_t* color);
    /// How a nine-slice draws its middle: from the sprite, as a plain quad (a sprite solid there), or not.
    enum class Centre { Sprite, Plain, Skip };
    /// A nine-slice sprite over lo..hi; border in reference pixels (zero: the sprite's own) times scale.
    void AddSliced(const Placement& at, engine::Vec2 lo, engine::Vec2 hi, int slot, engine::Vec4 border,
                   float scale, const uint8_t* rgba, Centre centre);
    /// True for the built-in rounded panel, whose middle is solid white.
    bool SolidMiddle(int slot);
    /// The soft shadow under a widget, `width` pixels wide.
    void AddShadow(const Placement& at, float width, float alpha);
    /// A plain image with a hole where an opaque image drawn over it hides it; false when it has
    /// no such cover showing (draw it whole).
    bool AddAroundCover(const engine::Image& image, const Placement& at, float scale, const uint8_t* color);
    void AddRadialFill(const Placement& at, float fill, const uint8_t* color);
    void UseTexture(GLuint texture, Mode mode);
    int SpriteSlot(const engine::Image& image);

    TextureCache& textures_;
    Program program_;
    GLint uScreen_, uTexture_, uMode_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Line> lines_;
    FontAtlas fonts_[3];  // regular, bold, display
    GLuint fontTextures_[3] = {0, 0, 0};
    std::vector<const engine::Text*> overflows_;
    // Each image's resolved sprite, so a frame compares a name instead of looking it up.
    std::unordered_map<const engine::Image*, SpriteCache> sprites_;
    const engine::Scene* scene_ = nullptr;
    int shadowSlot_ = -1;   // the shadow sprite's slot, looked up once
    int roundedSlot_ = -1;  // the rounded panel's
};

}  // namespace platform::sdl
