/*
 * Turns the dotted names a script writes into live objects, components, fields and operations, and
 * stores written text in fields. Path is the centre: SplitPath cuts a name into segments, and Path
 * walks them with a Place that holds the current value and the means to read and write the field
 * it came from. Subject and ObjectOf read through Path, while Write uses a Place to store text
 * that Convert has turned into a value. Lookups that take an error string fill it when they fail.
 */
#include "engine/script/Resolver.h"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace engine::script {

namespace {

// Counts up through the alternatives of Value until it meets T, at compile time, so the result can
// serve as a case label in Convert. A type that Value does not hold fails to compile.
template <class T, size_t I = 0>
constexpr size_t IndexOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, Value>, T>)
        return I;
    else
        return IndexOf<T, I + 1>();
}

// Indexed by the variant index of Value, so the order must follow its alternatives. The assertion
// below catches a changed count but not a changed order.
constexpr std::string_view kTypeNames[] = {
    "none",   "bool",   "int",       "float",       "string",         "vector",
    "colour", "object", "component", "object list", "component list", "string list"};
static_assert(std::size(kTypeNames) == std::variant_size_v<Value>);

/// "a, b, c": the member names of a class and its bases, for messages.
template <class M>
std::string Names(const ClassInfo& cls) {
    std::string out;
    // Goes from the class to its bases, so its own members come before inherited ones. The search
    // below puts separators round both texts to match whole names: Stop is still added after
    // StopAll.
    for (const ClassInfo* ci = &cls; ci; ci = ci->base) {
        const std::vector<M>* members;
        if constexpr (std::is_same_v<M, Field>)
            members = &ci->fields;
        else
            members = &ci->ops;
        for (const M& m : *members)
            // An operation of several forms is named once.
            if ((", " + out + ", ").find(", " + m.name + ", ") == std::string::npos)
                out += (out.empty() ? "" : ", ") + m.name;
    }
    return out.empty() ? "none" : out;
}

}  // namespace

std::string_view ValueTypeName(size_t index) {
    // An index beyond the table, such as that of a valueless variant, gives a word instead of a
    // read past the end.
    return index < std::size(kTypeNames) ? kTypeNames[index] : "unknown";
}

const ClassInfo* Resolver::Class(std::string_view name, std::string& error) const {
    const ClassInfo* cls = ClassRegistry::Get().Find(name);
    if (!cls) error = "no class named '" + std::string(name) + "'";
    return cls;
}

GameObject* Resolver::Object(std::string_view name, std::string& error) const {
    // The search that includes inactive objects runs second, so a match from the plain Find wins.
    GameObject* obj = engine_.Find(name);
    if (!obj) obj = engine_.FindIncludingInactive(name);
    if (!obj) error = "no object named '" + std::string(name) + "'";
    return obj;
}

Component* Resolver::FirstOfClass(const ClassInfo& cls) const {
    // An active component wins over an inactive one. The first inactive match is kept as a
    // fallback, and once an active one is found the remaining visits return at once.
    Component* active = nullptr;
    Component* inactive = nullptr;
    engine_.ForEachObject([&](GameObject& o) {
        if (active || o.destroyed()) return;
        Component* c = o.GetComponent(cls);
        if (c && o.activeInHierarchy()) active = c;
        if (c && !inactive) inactive = c;
    });
    return active ? active : inactive;
}

Component* Resolver::Target(std::string_view target, std::string& error) const {
    // The last slash parts object from class, so the object's name may itself hold slashes:
    // "A/B/Camera" asks for the Camera of "A/B". Without a slash the whole text is a class, and
    // FirstOfClass picks the component.
    const size_t slash = target.rfind('/');
    const ClassInfo* cls = Class(slash == std::string_view::npos ? target : target.substr(slash + 1), error);
    if (!cls) return nullptr;
    if (slash == std::string_view::npos) {
        Component* c = FirstOfClass(*cls);
        if (!c) error = "no " + cls->name + " component in the scene";
        return c;
    }
    GameObject* obj = Object(target.substr(0, slash), error);
    if (!obj) return nullptr;
    Component* c = obj->GetComponent(*cls);
    if (!c) error = "object '" + obj->name + "' has no " + cls->name + " component";
    return c;
}

template <class M>
std::optional<MemberRef<M>> Resolver::MemberOf(std::string_view memberPath, std::string& error) const {
    constexpr bool isField = std::is_same_v<M, Field>;
    const size_t dot = memberPath.rfind('.');
    // A dot with text on both sides is needed, so "Camera", ".depth" and "Camera." are refused.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == memberPath.size()) {
        error = "'" + std::string(memberPath) + "' is not of the form TARGET." +
                (isField ? "field" : "Operation");
        return std::nullopt;
    }
    const std::string_view target = memberPath.substr(0, dot), name = memberPath.substr(dot + 1);
    const size_t slash = target.rfind('/');
    MemberRef<M> ref;
    // The member is looked up on the class before a component is sought, so a misspelt member is
    // reported even when the scene has no such component.
    ref.cls = Class(slash == std::string_view::npos ? target : target.substr(slash + 1), error);
    if (!ref.cls) return std::nullopt;
    if constexpr (isField)
        ref.member = ref.cls->FindField(name);
    else
        ref.member = ref.cls->FindOp(name);
    if (!ref.member) {
        error = ref.cls->name + " has no " + (isField ? "field" : "operation") + " '" + std::string(name) +
                "' (" + (isField ? "fields" : "operations") + ": " + Names<M>(*ref.cls) + ")";
        return std::nullopt;
    }
    // A static member named through its class alone needs no component, so self is left unset.
    // When an object is named too, its component must exist.
    if (ref.member->isStatic && slash == std::string_view::npos) return ref;
    ref.self = Target(target, error);
    if (!ref.self) return std::nullopt;
    return ref;
}

std::optional<MemberRef<Field>> Resolver::FieldOf(std::string_view memberPath, std::string& error) const {
    return MemberOf<Field>(memberPath, error);
}

std::optional<MemberRef<Operation>> Resolver::OperationOf(std::string_view memberPath,
                                                          std::string& error) const {
    const size_t dot = memberPath.rfind('.');
    const std::string_view target = dot == std::string_view::npos ? memberPath : memberPath.substr(0, dot);
    // Plain targets, "Class" or "Object/Class", take the short way, where static operations work
    // without a component. A dot or bracket left in the target means a path has to be walked
    // first.
    if (target.find_first_of(".[") == std::string_view::npos) return MemberOf<Operation>(memberPath, error);
    // A component reached through a path: its own class's operations.
    auto place = Path(target, error);
    if (!place) return std::nullopt;
    auto* c = std::get_if<Component*>(&place->value);
    if (!c) {
        error = "'" + std::string(target) + "' holds a " + std::string(ValueTypeName(place->value.index())) +
                ", not a component (name one as PATH.Class)";
        return std::nullopt;
    }
    // Path returns a null reference as a value and not as an error, so it has to be caught before
    // classInfo() is called on it.
    if (!*c) {
        error = "'" + std::string(target) + "' refers to nothing (null)";
        return std::nullopt;
    }
    MemberRef<Operation> ref;
    ref.cls = &(*c)->classInfo();
    ref.self = *c;
    const std::string_view name = memberPath.substr(dot + 1);
    ref.member = ref.cls->FindOp(name);
    if (!ref.member) {
        error = ref.cls->name + " has no operation '" + std::string(name) +
                "' (operations: " + Names<Operation>(*ref.cls) + ")";
        return std::nullopt;
    }
    return ref;
}

namespace {

/// One dotted part of a path: a name and the list items picked after it.
struct Segment {
    std::string_view name;
    std::vector<size_t> items;
    /// Where the part ends in the whole path, for messages naming what came before.
    size_t end = 0;
};

// Cuts the path at its dots, starting at offset from. "cells[2].x" gives cells with item 2, ending
// at 8, then x, ending at 10. The names are views into path, so its text must outlive out.
bool SplitPath(std::string_view path, size_t from, std::vector<Segment>& out, std::string& error) {
    out.clear();
    // The bound includes path.size() so that a trailing dot yields one more, empty part, which is
    // refused.
    for (size_t pos = from; pos <= path.size();) {
        size_t dot = path.find('.', pos);
        if (dot == std::string_view::npos) dot = path.size();
        const std::string_view part = path.substr(pos, dot - pos);
        Segment seg;
        const size_t open = part.find('[');
        seg.name = part.substr(0, open);
        seg.end = dot;
        if (seg.name.empty()) {
            error = "'" + std::string(path) + "' has an empty part";
            return false;
        }
        for (std::string_view rest = open == std::string_view::npos ? "" : part.substr(open);
             !rest.empty();) {
            const size_t close = rest.find(']');
            const std::string_view digits = rest.substr(1, close == std::string_view::npos ? 0 : close - 1);
            // Testing the first character refuses text after a bracket, as in "a[1]b". At most
            // nine digits keeps stoul in range even where unsigned long has 32 bits.
            const bool number = rest[0] == '[' && close != std::string_view::npos && !digits.empty() &&
                                digits.size() <= 9 &&
                                digits.find_first_not_of("0123456789") == std::string_view::npos;
            if (!number) {
                error =
                    "'" + std::string(part) + "' is not NAME or NAME[ITEM] with ITEM a whole number from 0";
                return false;
            }
            seg.items.push_back(static_cast<size_t>(std::stoul(std::string(digits))));
            rest.remove_prefix(close + 1);
        }
        out.push_back(seg);
        pos = dot + 1;
    }
    return true;
}

// The largest size_t means "not a list", which keeps that case apart from an empty list and its 0.
size_t ListSize(const Value& v) {
    if (auto* l = std::get_if<ObjectList>(&v)) return l->size();
    if (auto* l = std::get_if<ComponentList>(&v)) return l->size();
    if (auto* l = std::get_if<StringList>(&v)) return l->size();
    return static_cast<size_t>(-1);
}

// Does not check i, so callers compare it with ListSize first. A value that is no list throws at
// the last line.
Value ListItem(const Value& v, size_t i) {
    if (auto* l = std::get_if<ObjectList>(&v)) return (*l)[i];
    if (auto* l = std::get_if<ComponentList>(&v)) return (*l)[i];
    return std::get<StringList>(v)[i];
}

/// Index in Value of a list's items.
size_t ItemType(const Value& list) {
    if (std::holds_alternative<ObjectList>(list)) return IndexOf<GameObject*>();
    if (std::holds_alternative<ComponentList>(list)) return IndexOf<Component*>();
    return IndexOf<std::string>();
}

constexpr std::string_view kVectorParts = "xyz", kColourParts = "rgba";

/// Index of a vector's or colour's component named part, or npos.
size_t PartIndex(const Value& v, std::string_view part) {
    // A longer name and an unknown letter both end as npos, so callers need one test. For a
    // colour, "b" gives 2.
    if (part.size() != 1) return std::string_view::npos;
    if (std::holds_alternative<Vec3>(v)) return kVectorParts.find(part[0]);
    if (std::holds_alternative<Color>(v)) return kColourParts.find(part[0]);
    return std::string_view::npos;
}

// The reference points into v and is good while v keeps its type. i must come from PartIndex on
// the same kind of value.
float& PartOf(Value& v, size_t i) {
    if (auto* p = std::get_if<Vec3>(&v)) return (*p)[static_cast<int>(i)];
    Color& c = std::get<Color>(v);
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

}  // namespace

namespace {

/// The place of a plain field value: its value now and how to read and write the whole of it.
Place FieldPlace(const Field& f, Component* self) {
    // value is a snapshot, while read and write go to the field each time. The closures keep the
    // addresses of the field and the component, so the place must not outlive either.
    Place at;
    at.value = f.get(self);
    at.valueType = f.valueType;
    at.read = [&f, self] { return f.get(self); };
    at.write = [&f, self](const Value& v) { return f.set(self, v); };
    return at;
}

// As FieldPlace, but on a bare record address. The place is good just as long as the record stays
// where it is.
Place RecordFieldPlace(const RecordField& f, void* record) {
    Place at;
    at.value = f.get(record);
    at.valueType = f.valueType;
    at.read = [&f, record] { return f.get(record); };
    at.write = [&f, record](const Value& v) { return f.set(record, v); };
    return at;
}

/// The place of a record field of a holder: the record itself, or the list not yet indexed.
Place RecordsPlace(const RecordAccess& access, void* holder) {
    // value, read and write are left unset, as a record cannot be written whole. A single record
    // is fetched as item 0; for a list, record waits until an [ITEM] picks one.
    Place at;
    at.records = &access;
    at.holder = holder;
    if (!access.isList) at.record = access.at(holder, 0);
    return at;
}

std::string RecordFieldNames(const RecordInfo& info) {
    std::string out;
    for (const RecordField& f : info.fields) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "none" : out;
}

}  // namespace

std::string Place::RecordName() const {
    // record tells the two cases apart: set means one record, unset means a list still waiting for
    // an item.
    if (!records) return {};
    return (record ? "a " : "a list of ") + records->record->name + " record" + (record ? "" : "s") +
           " (fields: " + RecordFieldNames(*records->record) + ")";
}

// Finds a starting value from the head of the path, then steps through the other segments,
// updating at as it goes. The head is "Object/Class", an object's name, or a class, which stands
// for its first component or leads to a static field. member changes just the message for an
// unknown head.
std::optional<Place> Resolver::Path(std::string_view path, std::string& error, bool member) const {
    std::vector<Segment> segs;
    Place at;
    size_t next = 0;
    const size_t slash = path.rfind('/');
    const auto missing = [&](std::string_view what) -> std::optional<Place> {
        error = std::string(what);
        return std::nullopt;
    };
    if (slash != std::string_view::npos) {
        if (!SplitPath(path, slash + 1, segs, error)) return std::nullopt;
        if (!segs[0].items.empty()) return missing("'" + std::string(path) + "': a class takes no [ITEM]");
        // end is an offset in the whole path, so this cut leaves off the fields:
        // "Hero/Light.color.r" gives "Hero/Light".
        Component* c = Target(path.substr(0, segs[0].end), error);
        if (!c) return std::nullopt;
        at.value = c;
        next = 1;
    } else {
        if (!SplitPath(path, 0, segs, error)) return std::nullopt;
        const ClassInfo* cls = ClassRegistry::Get().Find(segs[0].name);
        const bool bare = segs.size() == 1 && segs[0].items.empty();
        // The whole text is tried as an object's name before its parts, so "Wall 1.5" is found
        // although it holds a dot, unless its first part is a class. A bare word that names both
        // an object and a class means the object.
        GameObject* whole = engine_.Find(path);
        if (!whole) whole = engine_.FindIncludingInactive(path);
        if (whole && (bare || !cls)) {
            at.value = whole;
            return at;
        }
        if (cls && !segs[0].items.empty())
            return missing("'" + std::string(path) + "': a class takes no [ITEM]");
        bool isStatic = false;
        if (cls && segs.size() > 1) {
            // After a class the next part must be a field. Another component of the same object is
            // reached by starting from the object or from "Object/Class".
            const Field* f = cls->FindField(segs[1].name);
            if (!f)
                return missing(cls->name + " has no field '" + std::string(segs[1].name) +
                               "' (fields: " + Names<Field>(*cls) + ")");
            if (f->isStatic) {
                // A static field belongs to no component, so self is null and the scene is not
                // searched.
                at = FieldPlace(*f, nullptr);
                isStatic = true;
                // Items picked after the static field follow below.
                segs[0] = segs[1];
                // The field's segment replaces the head with its name blanked, so the loop applies
                // its items without looking the field up again. "Game.names[1]" leaves one
                // segment, with item 1.
                segs[0].name = {};
                segs.erase(segs.begin() + 1);
                next = 0;
            }
        }
        if (cls && !isStatic) {
            Component* c = FirstOfClass(*cls);
            if (!c) return missing("no " + cls->name + " component in the scene");
            at.value = c;
            next = 1;
        } else if (!cls) {
            GameObject* obj = engine_.Find(segs[0].name);
            if (!obj) obj = engine_.FindIncludingInactive(segs[0].name);
            if (!obj && member) return missing("no class named '" + std::string(segs[0].name) + "'");
            if (!obj)
                return missing(segs.size() == 1 && segs[0].items.empty()
                                   ? "no object named '" + std::string(path) + "'"
                                   : "no object named '" + std::string(path) + "' and no class named '" +
                                         std::string(segs[0].name) + "'");
            at.value = obj;
            next = 0;
            // The object is already found, so the loop has just the head's items to deal with;
            // those fail there, as an object is no list.
            segs[0].name = {};
        }
    }
    // Each step reads at and replaces or narrows it. Records are tested before value, because
    // value is empty while at stands on a record or a list of them.
    for (size_t s = next; s < segs.size(); ++s) {
        const Segment& seg = segs[s];
        const size_t begin = s == 0 ? 0 : segs[s - 1].end;
        const std::string before(path.substr(0, begin));
        if (seg.name.empty()) {
            // The head's items only.
        } else if (at.records && at.record) {
            const RecordInfo& info = *at.records->record;
            const RecordField* f = info.FindField(seg.name);
            if (!f)
                return missing(info.name + " has no field '" + std::string(seg.name) +
                               "' (fields: " + RecordFieldNames(info) + ")");
            void* record = at.record;
            // When the field is itself a record or a list of records, the present record becomes
            // the holder, which lets records nest.
            at = f->records.record ? RecordsPlace(f->records, record) : RecordFieldPlace(*f, record);
        } else if (at.records) {
            // Before an item is picked, count is the one name a list of records answers to.
            if (seg.name != "count")
                return missing("'" + before + "' is " + at.RecordName() + "; pick one with [ITEM]");
            at.value = static_cast<int>(at.records->count(at.holder));
            // Clearing records turns the place into a plain number, so a further part or item is
            // refused.
            at.records = nullptr;
            at.part = Place::Part::Count;
        } else if (auto* c = std::get_if<Component*>(&at.value);
                   c || std::holds_alternative<GameObject*>(at.value)) {
            Component* comp = c ? *c : nullptr;
            GameObject* obj = c ? (comp ? &comp->gameObject() : nullptr) : std::get<GameObject*>(at.value);
            if (!obj) return missing("'" + before + "' refers to nothing (null)");
            const Field* f = comp ? comp->classInfo().FindField(seg.name) : nullptr;
            // The component's own fields come first, so a field hides a class of the same name.
            // Otherwise the name is taken as a component on the same object.
            const ClassInfo* cls = f ? nullptr : ClassRegistry::Get().Find(seg.name);
            if (f && f->records.record) {
                at = RecordsPlace(f->records, static_cast<void*>(comp));
            } else if (f) {
                at = FieldPlace(*f, comp);
            } else if (cls) {
                Component* other = obj->GetComponent(*cls);
                if (!other) return missing("object '" + obj->name + "' has no " + cls->name + " component");
                // A fresh place drops the read and write of a field passed on the way; if they
                // stayed, Write would change that earlier field.
                at = Place{};
                at.value = other;
            } else if (comp) {
                return missing(comp->classInfo().name + " has no field '" + std::string(seg.name) +
                               "' (fields: " + Names<Field>(comp->classInfo()) + ")");
            } else {
                return missing("no class named '" + std::string(seg.name) + "' (after object '" + obj->name +
                               "', name one of its components)");
            }
        } else if (const size_t part = PartIndex(at.value, seg.name); part != std::string_view::npos) {
            const float value = PartOf(at.value, part);  // copied out before the variant changes type
            at.value = value;
            // A part taken straight from the field can be set by rewriting the whole value. A part
            // of something already narrowed is marked Count, which Write refuses.
            at.part = at.part == Place::Part::Whole ? Place::Part::Part : Place::Part::Count;
            at.index = part;
        } else if (seg.name == "count" && ListSize(at.value) != static_cast<size_t>(-1)) {
            at.value = static_cast<int>(ListSize(at.value));
            at.part = Place::Part::Count;
        } else {
            return missing("'" + before + "' holds a " + std::string(ValueTypeName(at.value.index())) +
                           ", which has no part '" + std::string(seg.name) + "'");
        }
        for (size_t item : seg.items) {
            const std::string upTo(path.substr(0, seg.end));
            const std::string list = upTo.substr(0, upTo.rfind('['));
            // True for a list of records with no item chosen. Once a record is chosen, another
            // index on it is refused below.
            const bool records = at.records && !at.record;
            const size_t size = records ? at.records->count(at.holder) : ListSize(at.value);
            if (size == static_cast<size_t>(-1) || (at.records && at.record))
                return missing("'" + list + "' " +
                               (at.records ? "is " + at.RecordName()
                                           : "holds a " + std::string(ValueTypeName(at.value.index()))) +
                               ", not a list");
            // Must come before the fetches below, since ListItem does not check. A list of 3 takes
            // items 0 to 2, and an empty list takes none.
            if (item >= size)
                return missing(fmt::format("'{}' has {} items, so [{}] is past its end (items count from 0)",
                                           list, size, item));
            if (records) {
                // records stays set beside record, so the next segment is looked up among the
                // record's fields.
                at.record = at.records->at(at.holder, item);
                continue;
            }
            at.value = ListItem(at.value, item);
            // As with parts, an item picked straight from the field stays settable, and index says
            // which one to replace.
            at.part = at.part == Place::Part::Whole ? Place::Part::Item : Place::Part::Count;
            at.index = item;
        }
    }
    return at;
}

bool Resolver::Write(const Place& place, std::string_view path, const Token& written,
                     std::string& error) const {
    // Tested first because such a place may still carry the write of the field it was worked out
    // from, and a list's count must not be passed to the list.
    if (place.part == Place::Part::Count) {
        error = "'" + std::string(path) + "' is worked out from a field and cannot be set";
        return false;
    }
    if (!place.write || place.records) {
        error = "'" + std::string(path) + "' names " +
                (place.records ? place.RecordName() : std::string("an object or component")) +
                ", not a field";
        return false;
    }
    Value whole;
    // A component reference written as an object's name takes that object's component which fits.
    if (place.part == Place::Part::Whole && place.valueType == IndexOf<Component*>() &&
        written.text.find('/') == std::string::npos && !ClassRegistry::Get().Find(written.text)) {
        // The message in why is dropped, since a failed lookup is not final here: Convert tries
        // the text next and reports its own error. The word null skips the lookup and becomes a
        // null pointer there.
        std::string why;
        if (GameObject* obj = written.text == "null" ? nullptr : Object(written.text, why)) {
            // The field's own write judges the fit: components are offered in order, and the first
            // one accepted is kept.
            for (const auto& c : obj->components())
                if (place.write(Value(c.get()))) return true;
            error = "object '" + obj->name + "' has no component that fits " + std::string(path);
            return false;
        }
    }
    if (place.part == Place::Part::Whole) {
        auto v = Convert(written, place.valueType, error);
        if (!v)
            return error +=
                   " (" + std::string(path) + " is " + std::string(ValueTypeName(place.valueType)) + ")",
                   false;
        whole = std::move(*v);
    } else {
        // Reads the whole value again, as place.value holds just the part or item, then changes
        // one piece and writes all of it back. Setting y of (1, 2, 3) to 5 writes (1, 5, 3).
        whole = place.read();
        const size_t type = place.part == Place::Part::Item ? ItemType(whole) : IndexOf<float>();
        auto v = Convert(written, type, error);
        if (!v)
            return error += " (" + std::string(path) + " is " + std::string(ValueTypeName(type)) + ")", false;
        if (place.part == Place::Part::Part) {
            PartOf(whole, place.index) = std::get<float>(*v);
        } else if (auto* l = std::get_if<ObjectList>(&whole)) {
            (*l)[place.index] = std::get<GameObject*>(*v);
        } else if (auto* cl = std::get_if<ComponentList>(&whole)) {
            (*cl)[place.index] = std::get<Component*>(*v);
        } else {
            std::get<StringList>(whole)[place.index] = std::get<std::string>(*v);
        }
    }
    // Text that converts well can still be turned down by the field's setter, and that is reported
    // apart from a failed conversion.
    if (!place.write(whole)) {
        error = "'" + written.text + "' does not fit " + std::string(path);
        return false;
    }
    return true;
}

std::optional<Value> Resolver::Subject(std::string_view memberPath, std::string& error) const {
    auto place = Path(memberPath, error);
    if (!place) return std::nullopt;
    // A null object or component comes back as a value, not as a failure, so callers have to test
    // for it, as ObjectOf does.
    return std::move(place->value);
}

GameObject* Resolver::ObjectOf(std::string_view path, std::string& error) const {
    auto v = Subject(path, error);
    if (!v) return nullptr;
    GameObject* obj = nullptr;
    // An object stands for itself and a component for the object it is on. A null of either kind
    // leaves obj null and gets the message at the end.
    if (auto* o = std::get_if<GameObject*>(&*v))
        obj = *o;
    else if (auto* c = std::get_if<Component*>(&*v))
        obj = *c ? &(*c)->gameObject() : nullptr;
    else
        return error = std::string(path) + " holds a " + std::string(ValueTypeName(v->index())) +
                       ", not an object or component",
               nullptr;
    if (!obj) error = std::string(path) + " refers to nothing (null)";
    return obj;
}

std::optional<Value> Resolver::Convert(const Token& written, size_t typeIndex, std::string& error) const {
    const std::string& text = written.text;
    const auto unfit = [&](std::string_view what) {
        error = "'" + text + "' is not " + std::string(what);
        return std::nullopt;
    };
    switch (typeIndex) {
        case IndexOf<bool>():
            if (text != "true" && text != "false") return unfit("true or false");
            return Value(text == "true");
        case IndexOf<int>(): {
            auto n = ParseNumber(text);
            // The value counts, not the spelling: "3.0" gives 3 and "3.5" is refused. The range is
            // checked before the cast, which is undefined for a double outside int.
            if (!n || *n != std::floor(*n) || *n < INT_MIN || *n > INT_MAX) return unfit("a whole number");
            return Value(static_cast<int>(*n));
        }
        case IndexOf<float>(): {
            auto n = ParseNumber(text);
            // Checked while still a double, as casting a larger value to float is undefined.
            // "1e39" is refused.
            if (!n || std::fabs(*n) > FLT_MAX) return unfit("a number in the range of a float");
            return Value(static_cast<float>(*n));
        }
        case IndexOf<std::string>():
            return Value(text);
        case IndexOf<Vec3>(): {
            std::vector<double> n;
            if (!ParseNumberList(text, n) || n.size() != 3) return unfit("a vector x,y,z");
            return Value(Vec3(n[0], n[1], n[2]));
        }
        case IndexOf<Color>(): {
            std::vector<double> n;
            if (!ParseNumberList(text, n) || n.size() < 3 || n.size() > 4)
                return unfit("a colour r,g,b or r,g,b,a");
            // Alpha may be left out and is then 1: "1,0.5,0" gives (1, 0.5, 0, 1).
            return Value(Color{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                               n.size() == 4 ? static_cast<float>(n[3]) : 1.f});
        }
        case IndexOf<GameObject*>():
            // null is tested before the lookup, so it means no object even if one has that name.
            if (text == "null") return Value(static_cast<GameObject*>(nullptr));
            if (GameObject* obj = Object(text, error)) return Value(obj);
            return std::nullopt;
        case IndexOf<Component*>():
            if (text == "null") return Value(static_cast<Component*>(nullptr));
            // Takes "Class" or "Object/Class". Write deals with a bare object name before it gets
            // here, but just when the whole field is set.
            if (Component* c = Target(text, error)) return Value(c);
            return std::nullopt;
        // Whole lists end here. Their items can still be set one at a time, because Write passes
        // the type of the item and not of the list.
        default:
            error = "a script cannot write a value of type " + std::string(ValueTypeName(typeIndex));
            return std::nullopt;
    }
}

}  // namespace engine::script
