#pragma once
// Rotation fields travel through the class tables as Euler degrees (a vector), the form designer
// data and scripts write; include this where a class with a Quat field is described.
#include "engine/core/ClassInfo.h"

namespace engine {

template <>
struct FieldCodec<Quat> {
    static Value Encode(const Quat& q) { return EulerFromQuat(q); }
    [[nodiscard]] static bool Decode(const Value& v, Quat& out) {
        const auto* degrees = std::get_if<Vec3>(&v);
        if (!degrees) return false;
        out = QuatFromEuler(*degrees);
        return true;
    }
};

}  // namespace engine
