// The script commands and checks that go through UI widgets: buttons pressed as a touch would,
// and the text, visibility, interactable flag and fill a player sees.
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine::script {

namespace {

/// The widget of type T that a subject names: the component itself, or one on its object.
template <class T>
T* WidgetOf(GameObject& obj, Component* named) {
    // With no named component, or one of another type, the cast gives null and the object is
    // searched. A subject naming a Button can therefore still be checked for the Text beside it.
    if (auto* t = dynamic_cast<T*>(named)) return t;
    return obj.GetComponent<T>();
}

}  // namespace

// Sends the input through the UI system instead of calling the button, so the system can refuse it
// and give a reason. Verbs other than Click and Press are treated as a release.
ScriptRunner::Outcome ScriptRunner::PushButton(const Command& cmd) {
    std::string why;
    GameObject* obj = resolve_.ObjectOf(cmd.name, why);
    if (!obj) return Error(why);
    UISystem& ui = engine_.ui();
    const bool done = cmd.verb == Verb::Click   ? ui.Click(*obj, &why)
                      : cmd.verb == Verb::Press ? ui.Press(*obj, &why)
                                                : ui.Release(*obj, &why);
    return done ? Ran() : Error("refused: " + why);
}

// Reduces the subject to an object, plus the component if one was named, then reads the property
// that the check asks for.
ScriptRunner::Outcome ScriptRunner::CheckWidget(const Command& cmd) {
    std::string error;
    auto subject = resolve_.Subject(cmd.name, error);
    if (!subject) return Error(error);
    // A plain string can answer a text check directly, with no widget involved. For the other
    // checks it is rejected below as not being an object or component.
    if (cmd.check == Check::Text && std::holds_alternative<std::string>(*subject))
        return Checked(*subject, cmd.op, cmd.value);
    GameObject* obj = nullptr;
    Component* named = nullptr;
    if (auto* o = std::get_if<GameObject*>(&*subject)) {
        obj = *o;
    } else if (auto* c = std::get_if<Component*>(&*subject)) {
        named = *c;
        // A null component leaves obj null, so the test after this chain reports it just like a
        // null object reference.
        if (named) obj = &named->gameObject();
    } else {
        return Error(cmd.name + " holds a " + std::string(ValueTypeName(subject->index())) +
                     ", not an object or component");
    }
    if (!obj) return Error(cmd.name + " refers to nothing (null)");
    switch (cmd.check) {
        case Check::Active: {
            // A named component must also be enabled. When only the object is named, the enabled
            // flags of its components don't count.
            const bool active = obj->activeInHierarchy() && !obj->destroyed() && (!named || named->enabled());
            return Checked(Value(active), CompareOp::Eq, cmd.value);
        }
        case Check::Text:
            if (auto* t = WidgetOf<Text>(*obj, named)) return Checked(Value(t->text), cmd.op, cmd.value);
            return Error("'" + obj->name + "' has no Text");
        case Check::Interactable:
            // Interactable, like Active, is compared for equality only; Text and Fill follow the
            // command's operator.
            if (auto* b = WidgetOf<Button>(*obj, named))
                return Checked(Value(b->interactable), CompareOp::Eq, cmd.value);
            return Error("'" + obj->name + "' has no Button");
        case Check::Fill:
            if (auto* i = WidgetOf<Image>(*obj, named))
                return Checked(Value(i->fillAmount), cmd.op, cmd.value);
            return Error("'" + obj->name + "' has no Image");
        default:
            return Error("not a widget check");
    }
}

}  // namespace engine::script
