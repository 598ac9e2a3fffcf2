/*
 * Lays out UI objects, keeps the enabled canvases in draw order and turns touches into calls on
 * pointer handlers. Rectangles are worked out on demand by recursing up the parents, and hit
 * testing keeps the last drawn graphic that contains the point. InputReady carries one state per
 * finger from press to release; a Button that gets those calls fires its bindings, which find
 * their operation by name. Press, Release and Click call the same handlers without a touch, once
 * Reachable has confirmed that a touch at the object's centre would arrive there.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

AIRLIFT_REGISTER(RectTransform);
AIRLIFT_REGISTER(Canvas);
AIRLIFT_REGISTER(Image);
AIRLIFT_REGISTER(Text);
AIRLIFT_REGISTER(Button);
AIRLIFT_REGISTER(EventTrigger);

// --- layout ---

static const Canvas* CanvasOf(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

// A RectTransform wins over a Canvas on the same object, because WorldRect itself uses the canvas
// as its parent rectangle in that case.
Rect RectOf(const GameObject& obj) {
    if (auto* rt = obj.GetComponent<RectTransform>()) return rt->WorldRect();
    if (obj.GetComponent<Canvas>()) return obj.GetComponent<Canvas>()->CanvasRect();
    if (const Transform* p = obj.transform().parent()) return RectOf(p->gameObject());
    if (const Canvas* c = CanvasOf(obj)) return c->CanvasRect();
    return Rect{{0, 0}, {1280, 720}};
}

// With the default fields in a 1280x720 parent, both anchors land on (640,360) and the size is
// 100x100, giving (590,310) to (690,410). A local scale of 2 gives (540,260) to (740,460): the
// pivot point stays where it was.
Rect RectTransform::WorldRect() const {
    const GameObject& obj = gameObject();
    Rect parent;
    if (obj.GetComponent<Canvas>())
        parent = obj.GetComponent<Canvas>()->CanvasRect();
    else if (const Transform* p = obj.transform().parent())
        parent = RectOf(p->gameObject());
    else
        parent = Rect{{0, 0}, {1280, 720}};
    const Vec2 psize = parent.size();
    const Vec2 aMin = parent.min + psize * anchorMin;
    const Vec2 aMax = parent.min + psize * anchorMax;
    // With equal anchors the span is zero and sizeDelta is the whole size. With stretched anchors
    // it is a difference: a span of 1280 and a sizeDelta of -20 give 1260.
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 anchorRef = aMin + (aMax - aMin) * pivot;
    const Vec2 pivotPos = anchorRef + anchoredPosition;
    const Vec3 s = obj.transform().localScale();
    const Vec2 scaled = size * Vec2(s.x, s.y);
    Rect r;
    r.min = pivotPos - scaled * pivot;
    r.max = r.min + scaled;
    return r;
}

// Pivot and local scale are left alone, so the result matches the parent's rectangle only at scale
// 1.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
    c.Op("Stretch", &RectTransform::Stretch);
}

// Window pixels per reference pixel, taken from the height alone: a 1080 high window over a 720
// reference gives 1.5.
float Canvas::ScaleFor(Vec2 screen) const {
    return referenceResolution.y > 0 ? screen.y / referenceResolution.y : 1.f;
}

// The height stays at the reference and the width follows the window's shape: 2400x1080 over a 720
// reference has scale 1.5 and a width of 1600. A window of zero height falls back to the reference
// width.
Rect Canvas::CanvasRect() const {
    const Vec2 screen = gameObject().engine().screenSize();
    const float s = ScaleFor(screen);
    return Rect{{0, 0}, {s > 0 ? screen.x / s : referenceResolution.x, referenceResolution.y}};
}

void Canvas::OnEnable() {
    engine().ui().AddCanvas(this);
}
void Canvas::OnDisable() {
    engine().ui().RemoveCanvas(this);
}

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.Field("sortOrder", &Canvas::sortOrder);
}

void Image::Describe(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("color", &Image::color)
        .Field("shadow", &Image::shadow);
}

void Text::Describe(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("display", &Text::display)
        .Field("fitToRect", &Text::fitToRect);
}

// --- bindings and buttons ---

bool Binding::Fire() {
    // The names are looked up on the first call, and later calls use the stored operation
    // directly.
    if (!op_) {
        if (!target) {
            Log().error("UI binding '{}.{}' has no target object", component, operation);
            return false;
        }
        const ClassInfo* cls = ClassRegistry::Get().Find(component);
        resolved_ = cls ? target->GetComponent(*cls) : nullptr;
        op_ = cls ? cls->FindOp(operation) : nullptr;
        if (!resolved_ || !op_) {
            Log().error("UI binding: '{}' has no {}.{}", target->name, component, operation);
            return false;
        }
    }
    Value result;
    // A static operation is called without an object, although the lookup above still wants the
    // component on the target.
    if (!op_->call(op_->isStatic ? nullptr : resolved_, args, result)) {
        Log().error("UI binding {}.{}: arguments do not fit", component, operation);
        return false;
    }
    return true;
}

// The cached component belongs to the old target. Clearing it with the operation makes the next
// Fire look both up on the copy; otherwise a copied button would act on the original's component.
void Retarget(Binding& b, const CopyMap& copies) {
    GameObject* copy = copies(b.target);
    if (copy == b.target) return;
    b.target = copy;
    b.resolved_ = nullptr;
    b.op_ = nullptr;
}

void FireAll(std::vector<Binding>& bindings) {
    // Index loop: a handler may switch screens, which never edits this list, but stay safe.
    for (size_t i = 0; i < bindings.size(); ++i) bindings[i].Fire();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    FireAll(onPress);
}

// Tests pressed_ and not interactable, so a press that was taken still gets its release when the
// button is disabled in between.
void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    FireAll(onRelease);
}

// OnPointerUp has already cleared pressed_ by the time a click arrives, so only interactable is
// tested here.
void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) FireAll(onClick);
}

void Button::Describe(ClassBuilder<Button>& c) {
    c.Field("interactable", &Button::interactable)
        .Retargets(&Button::onPress)
        .Retargets(&Button::onRelease)
        .Retargets(&Button::onClick);
}

void EventTrigger::Describe(ClassBuilder<EventTrigger>& c) {
    c.Retargets(&EventTrigger::onPointerDown)
        .Retargets(&EventTrigger::onPointerUp)
        .Retargets(&EventTrigger::onDrag);
}

// --- UI system ---

UISystem::UISystem(Engine& engine) : engine_(&engine) {
    canvases_.reserve(16);
    pointers_.reserve(10);
}

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
    canvases_.push_back(c);
    // The sort runs on insertion only: a sortOrder changed while the canvas is enabled counts from
    // the next AddCanvas that inserts one.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void UISystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    // Entries are reset in place, not erased, because a handler called from InputReady may disable
    // a canvas while that loop is running. InputReady drops the entries with id -1 when it
    // finishes.
    for (auto& p : pointers_)
        if (p.owner && CanvasOf(*p.owner) == c) p = PointerState{};
}

Vec2 UISystem::ScreenToCanvas(const Canvas& canvas, Vec2 px) const {
    const float s = canvas.ScaleFor(engine_ ? engine_->screenSize() : Vec2(1280, 720));
    return s > 0 ? px / s : px;
}

Vec2 UISystem::CanvasPointFor(const GameObject& obj, Vec2 px) const {
    const Canvas* c = CanvasOf(obj);
    return c ? ScreenToCanvas(*c, px) : px;
}

static void WalkGraphics(const Canvas& canvas, const GameObject& obj,
                         const std::function<void(const Canvas&, const Graphic&)>& f) {
    // An inactive object ends the walk for its whole branch. The object's own graphics come before
    // its children's, so children draw over their parent.
    if (!obj.activeInHierarchy()) return;
    for (auto& comp : obj.components())
        if (auto* g = dynamic_cast<const Graphic*>(comp.get()); g && g->isActiveAndEnabled()) f(canvas, *g);
    const Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i) WalkGraphics(canvas, t.GetChild(i).gameObject(), f);
}

void UISystem::ForEachGraphic(const std::function<void(const Canvas&, const Graphic&)>& f) const {
    for (const Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) WalkGraphics(*c, c->gameObject(), f);
}

// Later graphics are drawn on top, so each match replaces the one before and the walk has to run
// to its end. Rectangle edges count as inside: on a shared edge the later graphic wins.
GameObject* UISystem::HitTest(Vec2 px) const {
    GameObject* top = nullptr;
    ForEachGraphic([&](const Canvas& canvas, const Graphic& g) {
        if (!g.raycastTarget) return;
        if (RectOf(g.gameObject()).Contains(ScreenToCanvas(canvas, px))) top = &g.gameObject();
    });
    return top;
}

// AcceptsPointer is not asked here, so a handler that refuses still ends the search instead of
// passing the pointer to a parent. owner is written only when a handler is found.
PointerHandler* UISystem::HandlerFor(GameObject* hit, GameObject** owner) const {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (auto& comp : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            if (h && comp->isActiveAndEnabled()) {
                if (owner) *owner = &t->gameObject();
                return h;
            }
        }
        // Checked after the components, so a handler on the canvas object itself can still be
        // found, but none above it.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

UISystem::PointerState* UISystem::StateFor(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) const {
    for (auto& p : pointers_)
        if (p.id == pointerId) return p.overUI;
    return false;
}

void UISystem::InputReady(Engine& engine) {
    const Input& in = engine.input();
    for (const Touch& t : in.touches()) {
        PointerState* st = StateFor(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (!st) {
                pointers_.push_back({});
                st = &pointers_.back();
            }
            *st = PointerState{};
            // The entry is kept even when no handler takes the press, so that IsPointerOverUI can
            // answer for this finger until it lifts.
            st->id = t.fingerId;
            GameObject* hit = HitTest(t.position);
            st->overUI = hit != nullptr;
            GameObject* owner = nullptr;
            PointerHandler* h = HandlerFor(hit, &owner);
            if (h && h->AcceptsPointer()) {
                st->handler = h;
                st->owner = owner;
                st->last = CanvasPointFor(*owner, t.position);
                h->OnPointerDown({t.fingerId, st->last, Vec2(0)});
            }
            continue;
        }
        if (!st) continue;
        // The pressed widget may have been switched off or destroyed since.
        if (st->owner && (!st->owner->activeInHierarchy() || st->owner->destroyed())) {
            // Only the handler is dropped. id and overUI stay, so the finger still counts as over
            // the UI until it ends.
            st->handler = nullptr;
            st->owner = nullptr;
        }
        if (!st->handler) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) *st = PointerState{};
            continue;
        }
        const Vec2 p = CanvasPointFor(*st->owner, t.position);
        const PointerEvent ev{t.fingerId, p, p - st->last};
        st->last = p;
        if (t.phase == TouchPhase::Moved) {
            st->handler->OnDrag(ev);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied out so the state can be cleared before the calls: OnPointerUp may switch
            // screens, and IsPointerOverUI is already false for this finger by then.
            PointerHandler* h = st->handler;
            GameObject* owner = st->owner;
            *st = PointerState{};
            h->OnPointerUp(ev);
            GameObject* now = nullptr;
            // The hit test comes after OnPointerUp, so a release handler that hides or covers the
            // widget prevents the click. A canceled touch gets the release but no click.
            if (t.phase == TouchPhase::Ended && HandlerFor(HitTest(t.position), &now) == h && now == owner)
                h->OnPointerClick(ev);
        }
    }
    pointers_.erase(
        std::remove_if(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return p.id < 0; }),
        pointers_.end());
}

bool UISystem::Reachable(GameObject& obj, PointerHandler*& handler, Vec2& screenPoint,
                         std::string* why) const {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!obj.activeInHierarchy() || obj.destroyed()) return fail("'" + obj.name + "' is hidden");
    GameObject* owner = nullptr;
    handler = nullptr;
    // Looks at this object only, not its parents, so naming a label inside a button fails here.
    for (auto& comp : obj.components())
        if (auto* h = dynamic_cast<PointerHandler*>(comp.get())) handler = h, owner = &obj;
    if (!handler) return fail("'" + obj.name + "' takes no pointer (no button)");
    if (auto* b = obj.GetComponent<Button>(); b && !b->interactable)
        return fail("'" + obj.name + "' is not interactable");
    const Canvas* canvas = CanvasOf(obj);
    if (!canvas || !canvas->isActiveAndEnabled()) return fail("'" + obj.name + "' is on no active canvas");
    const Vec2 centre = RectOf(obj).center();
    const float s = canvas->ScaleFor(engine_ ? engine_->screenSize() : Vec2(1280, 720));
    // Reverses ScreenToCanvas: a centre of (640,360) at scale 1.5 is the window point (960,540).
    screenPoint = centre * s;
    GameObject* hitOwner = nullptr;
    GameObject* hit = HitTest(screenPoint);
    // Compares handlers, not hit objects, so a label drawn over its own button passes while
    // another widget on top fails.
    if (HandlerFor(hit, &hitOwner) != handler || hitOwner != owner)
        return fail("'" + obj.name + "' is covered by '" + (hit ? hit->name : std::string("nothing")) + "'");
    return true;
}

bool UISystem::Press(GameObject& obj, std::string* why) {
    PointerHandler* h = nullptr;
    Vec2 px;
    if (!Reachable(obj, h, px, why)) return false;
    // Uses pointer id 0 and stores no PointerState, so IsPointerOverUI does not change and the
    // caller must send the matching Release.
    h->OnPointerDown({0, CanvasPointFor(obj, px), Vec2(0)});
    return true;
}

bool UISystem::Release(GameObject& obj, std::string* why) {
    PointerHandler* h = nullptr;
    Vec2 px;
    // Checked afresh, so a release can fail if the press hid or covered the object.
    if (!Reachable(obj, h, px, why)) return false;
    const PointerEvent ev{0, CanvasPointFor(obj, px), Vec2(0)};
    h->OnPointerUp(ev);
    return true;
}

bool UISystem::Click(GameObject& obj, std::string* why) {
    PointerHandler* h = nullptr;
    Vec2 px;
    // Checked once for all three calls: a press handler that covers the object does not stop the
    // release and the click.
    if (!Reachable(obj, h, px, why)) return false;
    const PointerEvent ev{0, CanvasPointFor(obj, px), Vec2(0)};
    h->OnPointerDown(ev);
    h->OnPointerUp(ev);
    h->OnPointerClick(ev);
    return true;
}

}  // namespace engine
