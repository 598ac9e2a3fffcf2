#pragma once
// Per-class tables of callable operations and fields, built once per class.
//
// The same operation table serves scheduled calls (Invoke by name), UI button bindings from data
// files, animation events and the script driver; the field table lets scene builders set designer
// data by name and lets tests and the driver read state. Nothing on a frame path looks names up:
// callers resolve an entry once and keep the pointer.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

struct Contact;
class CopyMap;
class Routine;

/// Bits of the lifecycle callbacks a class overrides; only those are dispatched.
enum CallbackBits : uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbContacts = 1u << 3,
    kCbAppPause = 1u << 4,
    kCbAppQuit = 1u << 5,
};

/// Scene data is set per scene by the designer; run-time state is what the component keeps while it runs.
enum class FieldKind { SceneData, State };

struct Operation {
    std::string name;
    int arity = 0;
    bool isStatic = false;
    /// Calls the operation on self (null for static ones). Returns false when the arguments do not fit.
    std::function<bool(Component* self, std::span<const Value> args, Value& result)> call;
    /// Index in Value of each argument's type, so callers by name can convert and name arguments.
    std::vector<size_t> argTypes = {};
    /// A waiting routine: calling it starts the routine on self.
    bool isRoutine = false;
};

struct RecordInfo;

/// How a field reaches a plain nested record, or a list of them, inside its holder (a component,
/// or an outer record). Empty (record null) for every other field.
struct RecordAccess {
    const RecordInfo* record = nullptr;
    bool isList = false;
    /// How many records the holder has (1 for a single record).
    std::function<size_t(const void* holder)> count;
    /// The record at index i (0 for a single record). A component holder is passed as Component*.
    std::function<void*(void* holder, size_t i)> at;
};

struct Field {
    std::string name;
    FieldKind kind = FieldKind::SceneData;
    bool isStatic = false;
    /// Index of the field's type in Value (for example a GameObject* field holds index of GameObject*).
    size_t valueType = 0;
    std::function<Value(const Component* self)> get;
    /// Returns false when the value does not fit the field.
    std::function<bool(Component* self, const Value& v)> set;
    /// For a nested record or list of records (get gives nothing and set refuses).
    RecordAccess records = {};
};

/// A field of a plain nested record: a value, or a further record or list of records.
struct RecordField {
    std::string name;
    size_t valueType = 0;
    std::function<Value(const void* record)> get;
    std::function<bool(void* record, const Value& v)> set;
    RecordAccess records = {};
};

/// The field table of a plain record type (designer data kept inside a component, no operations).
struct RecordInfo {
    std::string name;
    std::vector<RecordField> fields;
    /// Null when there is no such field.
    [[nodiscard]] const RecordField* FindField(std::string_view field) const {
        for (const RecordField& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    bool isComponent = false;
    uint32_t callbackMask = 0;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract or static-only classes
    std::vector<Operation> ops;
    std::vector<Field> fields;
    /// Members holding references the field table cannot carry (UI bindings, for example): each hook
    /// points a fresh copy's references into its copied hierarchy.
    std::vector<std::function<void(Component* self, const CopyMap& copies)>> retargets;
    std::unordered_map<std::string_view, size_t> opIndex, fieldIndex;

    /// Finds an operation of this class or a base class; null when there is none.
    [[nodiscard]] const Operation* FindOp(std::string_view op) const;
    /// The form of an operation that takes `arity` arguments (one name may have several forms, the
    /// class's own before its bases'); null when there is none.
    [[nodiscard]] const Operation* FindOp(std::string_view op, size_t arity) const;
    /// Finds a field of this class or a base class; null when there is none.
    [[nodiscard]] const Field* FindField(std::string_view field) const;
    /// FindOp for scheduled calls by name (Component::Invoke), which repeat the same few names all run
    /// long: each name is resolved once per class and remembered, so a repeat costs a short compare.
    [[nodiscard]] const Operation* FindInvoked(std::string_view op) const;

  private:
    struct Resolved {
        std::string name;
        const Operation* op;
    };
    mutable std::vector<Resolved> invoked_;
};

/// Every registered class by name.
class ClassRegistry {
  public:
    static ClassRegistry& Get();
    void Add(const ClassInfo& info);
    [[nodiscard]] const ClassInfo* Find(std::string_view name) const;
    const std::vector<const ClassInfo*>& All() const { return all_; }

  private:
    std::unordered_map<std::string_view, const ClassInfo*> byName_;
    std::vector<const ClassInfo*> all_;
};

/// Opt-in table form for a field type Value does not hold (asset pointers, lists of them). A
/// specialisation provides `static Value Encode(const T&)` and `static bool Decode(const Value&, T&)`;
/// it must be visible where the class that has such a field is described.
template <class T>
struct FieldCodec;

namespace detail {

template <class T>
concept HasFieldCodec = requires(const T& t, const Value& v, T& out) {
    FieldCodec<T>::Encode(t);
    FieldCodec<T>::Decode(v, out);
};

template <class A>
using Bare = std::remove_cv_t<std::remove_reference_t<A>>;

/// std::vector<T*> of a component class T other than Component itself (held as a ComponentList).
template <class T>
struct IsTypedComponentList : std::false_type {};
template <class T>
struct IsTypedComponentList<std::vector<T*>>
    : std::bool_constant<std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>> {};

template <class A>
[[nodiscard]] bool FromValue(const Value& v, Bare<A>& out) {
    using T = Bare<A>;
    if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Decode(v, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        auto r = AsBool(v);
        if (r) out = *r;
        return r.has_value();
    } else if constexpr (std::is_same_v<T, int>) {
        auto r = AsInt(v);
        if (r) out = *r;
        return r.has_value();
    } else if constexpr (std::is_same_v<T, float>) {
        auto r = AsFloat(v);
        if (r) out = *r;
        return r.has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        auto r = AsString(v);
        if (r) out = *r;
        return r.has_value();
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        auto* p = std::get_if<GameObject*>(&v);
        if (p) out = *p;
        return p != nullptr;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        auto* p = std::get_if<Component*>(&v);
        if (!p) return false;
        if (!*p) return out = nullptr, true;
        out = dynamic_cast<T>(*p);
        return out != nullptr;
    } else if constexpr (std::is_same_v<T, ObjectList>) {
        auto* p = std::get_if<ObjectList>(&v);
        if (p) out = *p;
        return p != nullptr;
    } else if constexpr (IsTypedComponentList<T>::value) {
        auto* p = std::get_if<ComponentList>(&v);
        if (!p) return false;
        T typed;
        typed.reserve(p->size());
        for (Component* c : *p) {
            auto* t = dynamic_cast<typename T::value_type>(c);
            if (c && !t) return false;
            typed.push_back(t);
        }
        out = std::move(typed);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Designer enumerations travel as their declared whole numbers.
        auto r = AsInt(v);
        if (r) out = static_cast<T>(*r);
        return r.has_value();
    } else {
        auto* p = std::get_if<T>(&v);
        if (p) out = *p;
        return p != nullptr;
    }
}

template <class T>
Value ToValue(const T& v) {
    if constexpr (HasFieldCodec<T>)
        return FieldCodec<T>::Encode(v);
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>)
        return Value(static_cast<Component*>(v));
    else if constexpr (IsTypedComponentList<T>::value)
        return Value(ComponentList(v.begin(), v.end()));
    else if constexpr (std::is_enum_v<T>)
        return Value(static_cast<int>(v));
    else
        return Value(v);
}

template <class T>
constexpr size_t ValueIndexOf() {
    if constexpr (HasFieldCodec<T>)
        return FieldCodec<T>::Encode(T{}).index();
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>)
        return Value(static_cast<Component*>(nullptr)).index();
    else if constexpr (IsTypedComponentList<T>::value)
        return Value(ComponentList{}).index();
    else if constexpr (std::is_enum_v<T>)
        return Value(0).index();
    else
        return Value(T{}).index();
}

template <class R, class... A, class F, size_t... I>
bool CallWithImpl(F& f, [[maybe_unused]] std::span<const Value> args, Value& result,
                  std::index_sequence<I...>) {
    std::tuple<Bare<A>...> converted;
    if (!(FromValue<A>(args[I], std::get<I>(converted)) && ...)) return false;
    if constexpr (std::is_void_v<R>) {
        f(std::get<I>(converted)...);
        result = std::monostate{};
    } else {
        result = ToValue(f(std::get<I>(converted)...));
    }
    return true;
}

/// Converts args to A... and calls f; false when the count or a type does not fit.
template <class R, class... A, class F>
bool CallWith(F&& f, std::span<const Value> args, Value& result) {
    if (args.size() != sizeof...(A)) return false;
    return CallWithImpl<R, A...>(f, args, result, std::index_sequence_for<A...>{});
}

/// Access to a record member S of a holder H; a component holder arrives as Component*.
template <class H, bool List, class Member>
RecordAccess RecordMember(Member member) {
    RecordAccess a;
    a.isList = List;
    const auto holder = [](void* h) -> H* {
        if constexpr (std::is_base_of_v<Component, H>)
            return static_cast<H*>(static_cast<Component*>(h));
        else
            return static_cast<H*>(h);
    };
    a.count = [member, holder](const void* h) -> size_t {
        if constexpr (List)
            return (holder(const_cast<void*>(h))->*member).size();
        else
            return 1;
    };
    a.at = [member, holder](void* h, size_t i) -> void* {
        if constexpr (List)
            return &(holder(h)->*member)[i];
        else
            return (void)i, &(holder(h)->*member);
    };
    return a;
}

/// Hands a routine made by an operation to the component that owns it.
template <class C, class R>
void StartOn(C& owner, R&& routine) {
    owner.StartRoutine(std::move(routine));
}

}  // namespace detail

template <class R>
const RecordInfo& RecordOf();

/// Fills a RecordInfo from a record's static Describe(RecordBuilder<R>&).
template <class R>
class RecordBuilder {
  public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    template <class F>
    RecordBuilder& Field(std::string name, F R::*member) {
        RecordField f{std::move(name), detail::ValueIndexOf<F>(), {}, {}};
        f.get = [member](const void* r) { return detail::ToValue<F>(static_cast<const R*>(r)->*member); };
        f.set = [member](void* r, const Value& v) {
            return detail::FromValue<F>(v, static_cast<R*>(r)->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// A record inside this one.
    template <class S>
    RecordBuilder& Record(std::string name, S R::*member) {
        return Nested(std::move(name), detail::RecordMember<R, false>(member), &RecordOf<S>());
    }
    /// A list of records inside this one.
    template <class S>
    RecordBuilder& Records(std::string name, std::vector<S> R::*member) {
        return Nested(std::move(name), detail::RecordMember<R, true>(member), &RecordOf<S>());
    }

  private:
    RecordBuilder& Nested(std::string name, RecordAccess access, const RecordInfo* record) {
        RecordField f{std::move(name), 0, {}, {}};
        f.get = [](const void*) { return Value(); };
        f.set = [](void*, const Value&) { return false; };
        access.record = record;
        f.records = std::move(access);
        info_.fields.push_back(std::move(f));
        return *this;
    }
    RecordInfo& info_;
};

/// The table of a record type R (declared with AIRLIFT_CLASS and a static Describe), built once.
template <class R>
const RecordInfo& RecordOf() {
    static const RecordInfo* info = [] {
        auto* ri = new RecordInfo();
        ri->name = std::string(R::ClassName());
        RecordBuilder<R> builder(*ri);
        R::Describe(builder);
        return ri;
    }();
    return *info;
}

/// Fills a ClassInfo from a class's static Describe(ClassBuilder<T>&).
template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// Inherit the tables of a registered base class.
    template <class B>
    ClassBuilder& Base();

    template <class R, class C, class... A>
    ClassBuilder& Op(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        Operation op{std::move(name), static_cast<int>(sizeof...(A)), false, {}};
        op.argTypes = ArgTypes<A...>();
        if constexpr (std::is_same_v<R, Routine>) {
            // Called by name, a routine starts on its component, as StartRoutine(Name()) would.
            op.isRoutine = true;
            op.call = [fn](Component* self, std::span<const Value> args, Value& result) {
                T* t = static_cast<T*>(self);
                return detail::CallWith<void, A...>(
                    [&](auto&&... a) { detail::StartOn(*t, (t->*fn)(std::forward<decltype(a)>(a)...)); },
                    args, result);
            };
        } else {
            op.call = [fn](Component* self, std::span<const Value> args, Value& result) {
                T* t = static_cast<T*>(self);
                return detail::CallWith<R, A...>(
                    [&](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args,
                    result);
            };
        }
        return Add(std::move(op));
    }

    template <class R, class C, class... A>
    ClassBuilder& Op(std::string name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        Operation op{std::move(name), static_cast<int>(sizeof...(A)), false, {}};
        op.argTypes = ArgTypes<A...>();
        op.call = [fn](Component* self, std::span<const Value> args, Value& result) {
            const T* t = static_cast<const T*>(self);
            return detail::CallWith<R, A...>(
                [&](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args, result);
        };
        return Add(std::move(op));
    }

    template <class R, class... A>
    ClassBuilder& StaticOp(std::string name, R (*fn)(A...)) {
        Operation op{std::move(name), static_cast<int>(sizeof...(A)), true, {}};
        op.argTypes = ArgTypes<A...>();
        op.call = [fn](Component*, std::span<const Value> args, Value& result) {
            return detail::CallWith<R, A...>(
                [&](auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); }, args, result);
        };
        return Add(std::move(op));
    }

    template <class F, class C>
    ClassBuilder& Field(std::string name, F C::*member, FieldKind kind = FieldKind::SceneData) {
        static_assert(std::is_base_of_v<C, T>);
        engine::Field f{std::move(name), kind, false, detail::ValueIndexOf<F>(), {}, {}};
        f.get = [member](const Component* self) {
            return detail::ToValue<F>(static_cast<const T*>(self)->*member);
        };
        f.set = [member](Component* self, const Value& v) {
            return detail::FromValue<F>(v, static_cast<T*>(self)->*member);
        };
        return AddField(std::move(f));
    }

    template <class F>
    ClassBuilder& StaticField(std::string name, F* ptr, FieldKind kind = FieldKind::State) {
        engine::Field f{std::move(name), kind, true, detail::ValueIndexOf<F>(), {}, {}};
        f.get = [ptr](const Component*) { return detail::ToValue<F>(*ptr); };
        f.set = [ptr](Component*, const Value& v) { return detail::FromValue<F>(v, *ptr); };
        return AddField(std::move(f));
    }

    /// A plain nested record the component holds (its type described with RecordBuilder); reached
    /// by the script driver as TARGET.name.field. Copies do not retarget references inside records.
    template <class S, class C>
    ClassBuilder& Record(std::string name, S C::*member, FieldKind kind = FieldKind::SceneData) {
        static_assert(std::is_base_of_v<C, T>);
        return Nested(std::move(name), kind, detail::RecordMember<T, false>(member), &RecordOf<S>());
    }
    /// A list of plain records the component holds: TARGET.name[i].field, TARGET.name.count.
    template <class S, class C>
    ClassBuilder& Records(std::string name, std::vector<S> C::*member,
                          FieldKind kind = FieldKind::SceneData) {
        static_assert(std::is_base_of_v<C, T>);
        return Nested(std::move(name), kind, detail::RecordMember<T, true>(member), &RecordOf<S>());
    }

    /// A member Instantiate retargets at the copies; `Retarget(F&, const CopyMap&)` must be visible here.
    template <class F, class C>
    ClassBuilder& Retargets(F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.retargets.push_back([member](Component* self, const CopyMap& copies) {
            Retarget(static_cast<T*>(self)->*member, copies);
        });
        return *this;
    }

  private:
    template <class... A>
    static std::vector<size_t> ArgTypes() {
        return {detail::ValueIndexOf<detail::Bare<A>>()...};
    }
    ClassBuilder& Add(Operation op) {
        info_.ops.push_back(std::move(op));
        return *this;
    }
    ClassBuilder& Nested(std::string name, FieldKind kind, RecordAccess access, const RecordInfo* record) {
        engine::Field f{std::move(name), kind, false, 0, {}, {}};
        f.get = [](const Component*) { return Value(); };
        f.set = [](Component*, const Value&) { return false; };
        access.record = record;
        f.records = std::move(access);
        return AddField(std::move(f));
    }
    ClassBuilder& AddField(engine::Field f) {
        info_.fields.push_back(std::move(f));
        return *this;
    }
    ClassInfo& info_;
};

template <class T>
const ClassInfo& ClassOf();

template <class T>
template <class B>
ClassBuilder<T>& ClassBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &ClassOf<B>();
    return *this;
}

/// Computes which lifecycle callbacks T overrides by comparing member pointer types with the base's.
template <class T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCbLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kCbFixedUpdate;
    using ContactFn = void (Component::*)(const Contact&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), ContactFn> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), ContactFn> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), ContactFn> ||
                  !std::is_same_v<decltype(&T::OnCollisionEnter), ContactFn> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), ContactFn> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), ContactFn>)
        m |= kCbContacts;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        m |= kCbAppPause;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) m |= kCbAppQuit;
    return m;
}

void FinishClassInfo(ClassInfo& info);

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo* info = [] {
        auto* ci = new ClassInfo();
        ci->name = std::string(T::ClassName());
        if constexpr (std::is_base_of_v<Component, T>) {
            ci->isComponent = true;
            ci->callbackMask = CallbackMaskOf<T>();
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                ci->create = [] { return std::unique_ptr<Component>(new T()); };
        }
        ClassBuilder<T> builder(*ci);
        if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
        FinishClassInfo(*ci);
        return ci;
    }();
    return *info;
}

}  // namespace engine

/// Declares a class's table name inside its body. Put `static void Describe(engine::ClassBuilder<X>&)`
/// beside it to register operations and fields.
#define AIRLIFT_CLASS(Name)                         \
  public:                                           \
    static constexpr std::string_view ClassName() { \
        return #Name;                               \
    }

/// Registers a class by name at start-up (in one .cpp file of the class).
#define AIRLIFT_REGISTER(Name)                                          \
    [[maybe_unused]] static const bool airlift_registered_##Name = [] { \
        ::engine::ClassRegistry::Get().Add(::engine::ClassOf<Name>());  \
        return true;                                                    \
    }()
