#pragma once
// Finds what a script names: classes through the class registry, objects by name, components as
// "Class" (the first of the class in the scene) or "OBJECT/Class", fields and operations as
// "TARGET.member". A failed lookup returns nothing and says what was missing, never a guess.
//
// A path goes on from a field: `[i]` picks an item of a list (from 0), `.count` is a list's
// length, `.x` `.y` `.z` and `.r` `.g` `.b` `.a` are parts of vectors and colours, and after an
// object or component (a reference field, a list item) a class name picks that object's component
// and a field name reads the component's field; plain records held by a component (and lists of
// them) are walked the same way:
//   VehicleSelection.vehicleList[1].VehicleUpgrade.level
//   TARGET.Panels[2].msgSpeed
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/script/Compare.h"

namespace engine::script {

/// Name of a Value alternative by its index, for messages ("int", "object", ...).
std::string_view ValueTypeName(size_t index);

/// A field or operation and the component it applies to (null for a static one).
template <class M>
struct MemberRef {
    const M* member = nullptr;
    const ClassInfo* cls = nullptr;
    Component* self = nullptr;
};

/// Where a path ends: its value, and how to read and write the whole value of the last field on the
/// way, so that it (or the part of it the path names) can be written.
struct Place {
    Value value;
    /// Index in Value of the last field's whole value.
    size_t valueType = 0;
    /// Empty when the path ends at an object, a component or a record rather than in a field.
    std::function<Value()> read;
    std::function<bool(const Value&)> write;
    /// Which part of the field's value the path names.
    enum class Part { Whole, Item, Part, Count } part = Part::Whole;
    /// The list item or the vector or colour component.
    size_t index = 0;
    /// At a plain record (record set), or at a list of them not yet indexed (record null).
    const RecordAccess* records = nullptr;
    void* holder = nullptr;
    void* record = nullptr;

    /// "a Panel record (fields: ...)" or "a list of Panel records (fields: ...)"; empty elsewhere.
    std::string RecordName() const;
};

class Resolver {
  public:
    explicit Resolver(Engine& engine) : engine_(engine) {}

    const ClassInfo* Class(std::string_view name, std::string& error) const;
    /// An active object of this name, else an inactive one (so checks can report it hidden).
    GameObject* Object(std::string_view name, std::string& error) const;
    /// "Class": the first component of the class, on active objects first; "OBJECT/Class": that
    /// object's component of the class.
    Component* Target(std::string_view target, std::string& error) const;

    /// Follows a path (see the top of this file) to a value. A path without a dot that is no
    /// class path names an object. A member path (TARGET.field) that starts with neither a class
    /// nor an object is reported as an unknown class.
    std::optional<Place> Path(std::string_view path, std::string& error, bool member = false) const;
    /// Writes the place a path gave with the written value, converted to the type there; false
    /// (with a reason) when the path ends at no field or the value does not fit.
    bool Write(const Place& place, std::string_view path, const Token& written, std::string& error) const;

    /// "TARGET.field"; a static field needs no component unless an object is named.
    std::optional<MemberRef<Field>> FieldOf(std::string_view memberPath, std::string& error) const;
    /// "TARGET.Operation" with TARGET a class, "OBJECT/Class" or a path to a component; a static
    /// operation needs no component unless an object is named. Gives the operation's first form.
    std::optional<MemberRef<Operation>> OperationOf(std::string_view memberPath, std::string& error) const;

    /// The value a path gives: a field's (or part of it), or the object of that name.
    std::optional<Value> Subject(std::string_view memberPath, std::string& error) const;
    /// The object a subject names: an object, or the object of a component; null with a reason.
    GameObject* ObjectOf(std::string_view path, std::string& error) const;

    /// The written value as the Value alternative at typeIndex: numbers, true/false, text,
    /// "x,y,z" vectors, "r,g,b[,a]" colours, objects by name and components by target; "null"
    /// for no object or component. Numbers out of the range of the type are refused.
    std::optional<Value> Convert(const Token& written, size_t typeIndex, std::string& error) const;

  private:
    template <class M>
    std::optional<MemberRef<M>> MemberOf(std::string_view memberPath, std::string& error) const;
    Component* FirstOfClass(const ClassInfo& cls) const;

    Engine& engine_;
};

}  // namespace engine::script
