/*
 * Finds operations and fields by name, searching a class before its bases, and keeps the registry
 * of classes. The name indexes hold views into the strings inside ops and fields, so
 * FinishClassInfo has to run after the last entry is added; a growing vector could move those
 * strings.
 */
#include "engine/core/ClassInfo.h"

#include "engine/core/Log.h"

namespace engine {

// emplace keeps the first entry of a repeated name, so lookup by name alone finds the form
// described first.
void FinishClassInfo(ClassInfo& info) {
    for (size_t i = 0; i < info.ops.size(); ++i) info.opIndex.emplace(info.ops[i].name, i);
    for (size_t i = 0; i < info.fields.size(); ++i) info.fieldIndex.emplace(info.fields[i].name, i);
}

const Operation* ClassInfo::FindOp(std::string_view op) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->opIndex.find(op);
        if (it != c->opIndex.end()) return &c->ops[it->second];
    }
    return nullptr;
}

const Field* ClassInfo::FindField(std::string_view field) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->fieldIndex.find(field);
        if (it != c->fieldIndex.end()) return &c->fields[it->second];
    }
    return nullptr;
}

namespace {
// Names are a few letters long: a plain loop beats a call out to memcmp here, and hashing too.
bool SameName(const std::string& known, std::string_view op) {
    if (known.size() != op.size()) return false;
    for (size_t i = 0; i < op.size(); ++i)
        if (known[i] != op[i]) return false;
    return true;
}
}  // namespace

const Operation* ClassInfo::FindInvoked(std::string_view op) const {
    for (const Resolved& r : invoked_)
        if (SameName(r.name, op)) return r.op;
    const Operation* found = FindOp(op);
    // A miss is remembered too, as a null op, so an unknown name walks the base chain only once.
    invoked_.push_back({std::string(op), found});
    return found;
}

// A form with another arity does not hide a base's: if the class takes one argument and its base
// none, asking for 0 returns the base's.
const Operation* ClassInfo::FindOp(std::string_view op, size_t arity) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const Operation& o : c->ops)
            if (o.name == op && static_cast<size_t>(o.arity) == arity) return &o;
    return nullptr;
}

ClassRegistry& ClassRegistry::Get() {
    // Built on first use, so registrations during static initialisation work in whatever order the
    // source files run.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Add(const ClassInfo& info) {
    auto [it, inserted] = byName_.emplace(info.name, &info);
    if (!inserted) {
        // Adding the same table again is silent; a different one under a taken name is logged and
        // the first stays.
        if (it->second != &info) Log().error("two classes registered as '{}'", info.name);
        return;
    }
    all_.push_back(&info);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
