#pragma once
// Canvases, draw order, hit testing and pointer routing.
//
// Draw order: canvases by sortOrder (stable by enable order), then each canvas's objects depth-first
// in child order, so later siblings draw on top. The pointer goes to the topmost drawn raycast target
// under it; the event then goes to the first PointerHandler from that object up through its parents.
// Anything drawn on top therefore shields what is under it, as a player expects.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

class UISystem final : public Subsystem {
  public:
    explicit UISystem(Engine& engine);

    void InputReady(Engine& engine) override;

    /// Converts window pixels (origin bottom-left) to the canvas's reference pixels.
    Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screenPixels) const;
    /// Topmost live raycast target under the window point; null when the point hits no UI.
    GameObject* HitTest(Vec2 screenPixels) const;
    /// True while the pointer with this id went down on UI (gameplay input should ignore it).
    bool IsPointerOverUI(int pointerId) const;

    /// Calls f for every live graphic in draw order (the renderer's walk).
    void ForEachGraphic(const std::function<void(const Canvas&, const Graphic&)>& f) const;
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    /// Presses, releases or clicks a button object as a touch at its centre would. Returns false and
    /// says why when the object is hidden, not a button, not interactable or covered by another widget.
    bool Press(GameObject& obj, std::string* why = nullptr);
    bool Release(GameObject& obj, std::string* why = nullptr);
    bool Click(GameObject& obj, std::string* why = nullptr);

  private:
    friend class Canvas;
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    PointerHandler* HandlerFor(GameObject* hit, GameObject** owner) const;
    bool Reachable(GameObject& obj, PointerHandler*& handler, Vec2& screenPoint, std::string* why) const;
    Vec2 CanvasPointFor(const GameObject& obj, Vec2 screenPixels) const;

    struct PointerState {
        int id = -1;
        GameObject* owner = nullptr;  // object of the handler that took the press
        PointerHandler* handler = nullptr;
        Vec2 last{0};
        bool overUI = false;
    };
    PointerState* StateFor(int id);

    Engine* engine_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<PointerState> pointers_;
};

}  // namespace engine
