/*
 * Checks which calls a widget makes after the panel holding it is instantiated: a binding to the
 * panel must move to the copy, while a binding to an object outside keeps its target. A table
 * gives each binding list an accessor and a function that fires it, and one loop plays the same
 * scenario for each entry in a fresh engine. The original is fired before the copy is made, so a
 * resolved call carried over into the copy would show up as a wrong count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace {

using namespace engine;

/// Counts the calls bound to it.
class Tally : public Behaviour<Tally> {
    AIRLIFT_CLASS(Tally)
  public:
    int calls = 0;
    void Hit() { ++calls; }
    // Bindings below find the method by the string "Hit", so the name given here and the one in
    // the bindings must match.
    static void Describe(ClassBuilder<Tally>& c) { c.Op("Hit", &Tally::Hit); }
};
AIRLIFT_REGISTER(Tally);

/// One binding list of a widget: how to reach it and how the pointer fires it.
struct WidgetList {
    const char* name;
    std::function<std::vector<Binding>&(GameObject&)> list;
    std::function<void(GameObject&)> fire;
};

// Both lambdas look the component up on the object they are given, so one entry serves the
// original widget and its copy. The member pointers fix W, so callers need not name it.
template <class W>
WidgetList ListOf(const char* name, std::vector<Binding> W::*member,
                  void (W::*handler)(const PointerEvent&)) {
    return {name, [member](GameObject& o) -> std::vector<Binding>& { return o.GetComponent<W>()->*member; },
            [handler](GameObject& o) { (o.GetComponent<W>()->*handler)(PointerEvent{}); }};
}

TEST(BindingCopy, ACopiedWidgetCallsTheCopiedPanelAndStillCallsObjectsOutsideIt) {
    const WidgetList lists[] = {
        ListOf("Button.onPress", &Button::onPress, &Button::OnPointerDown),
        ListOf("Button.onClick", &Button::onClick, &Button::OnPointerClick),
        {"Button.onRelease",
         [](GameObject& o) -> std::vector<Binding>& { return o.GetComponent<Button>()->onRelease; },
         [](GameObject& o) {
             // A release fires only after a press.
             o.GetComponent<Button>()->OnPointerDown(PointerEvent{});
             o.GetComponent<Button>()->OnPointerUp(PointerEvent{});
         }},
        ListOf("EventTrigger.onPointerDown", &EventTrigger::onPointerDown, &EventTrigger::OnPointerDown),
        ListOf("EventTrigger.onPointerUp", &EventTrigger::onPointerUp, &EventTrigger::OnPointerUp),
        ListOf("EventTrigger.onDrag", &EventTrigger::onDrag, &EventTrigger::OnDrag),
    };
    for (const WidgetList& c : lists) {
        SCOPED_TRACE(c.name);
        Engine eng;
        GameObject& outside = eng.CreateObject("Outside");
        Tally& outsideTally = outside.AddComponent<Tally>();
        GameObject& panel = eng.CreateObject("Panel");
        Tally& panelTally = panel.AddComponent<Tally>();
        GameObject& widget = eng.CreateObject("Widget", &panel);
        widget.AddComponent<Button>();
        widget.AddComponent<EventTrigger>();
        // Entry 0 targets an object inside the copied tree and entry 1 one outside it; the target
        // checks after the copy rely on this order.
        c.list(widget) = {{&panel, "Tally", "Hit"}, {&outside, "Tally", "Hit"}};
        c.fire(widget);  // resolved: the original's cache now names the original's component

        GameObject& copy = eng.Instantiate(panel);
        GameObject& copiedWidget = copy.transform().GetChild(0).gameObject();
        Tally& copyTally = *copy.GetComponent<Tally>();
        copyTally.calls = 0;  // the copy starts with the original's count
        EXPECT_EQ(c.list(copiedWidget)[0].target, &copy);
        EXPECT_EQ(c.list(copiedWidget)[1].target, &outside);

        // The first fire left panel and outside at 1 each. This one takes the copy from 0 to 1 and
        // outside from 1 to 2, and must leave panel at 1.
        c.fire(copiedWidget);
        EXPECT_EQ(copyTally.calls, 1);
        EXPECT_EQ(panelTally.calls, 1) << "the copy must not call the original panel";
        EXPECT_EQ(outsideTally.calls, 2);

        c.fire(widget);
        EXPECT_EQ(panelTally.calls, 2);
        EXPECT_EQ(copyTally.calls, 1) << "the original keeps calling the original";
        EXPECT_EQ(outsideTally.calls, 3);
    }
}

}  // namespace
