#pragma once
// Finds what a script names: classes through the class registry, objects by name, components as
// "Class" (the first of the class in the scene) or "OBJECT/Class", fields and operations as
// "TARGET.member". A failed lookup returns nothing and says what was missing, never a guess.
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

class Resolver {
  public:
    explicit Resolver(Engine& engine) : engine_(engine) {}

    const ClassInfo* Class(std::string_view name, std::string& error) const;
    /// An active object of this name, else an inactive one (so checks can report it hidden).
    GameObject* Object(std::string_view name, std::string& error) const;
    /// "Class": the first component of the class, on active objects first; "OBJECT/Class": that
    /// object's component of the class.
    Component* Target(std::string_view target, std::string& error) const;

    /// "TARGET.field"; a static field needs no component unless an object is named.
    std::optional<MemberRef<Field>> FieldOf(std::string_view memberPath, std::string& error) const;
    /// "TARGET.Operation"; a static operation needs no component unless an object is named.
    std::optional<MemberRef<Operation>> OperationOf(std::string_view memberPath, std::string& error) const;

    /// "TARGET.field" gives the field's value, anything else the object of that name.
    std::optional<Value> Subject(std::string_view memberPath, std::string& error) const;

    /// The written value as the Value alternative at typeIndex: numbers, true/false, text,
    /// "x,y,z" vectors, "r,g,b[,a]" colours, objects by name and components by target; "null"
    /// for no object or component.
    std::optional<Value> Convert(const Token& written, size_t typeIndex, std::string& error) const;

  private:
    template <class M>
    std::optional<MemberRef<M>> MemberOf(std::string_view memberPath, std::string& error) const;
    Component* FirstOfClass(const ClassInfo& cls) const;

    Engine& engine_;
};

}  // namespace engine::script
