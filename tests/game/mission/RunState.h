#pragma once
// Puts every run-wide static of the game back to its start value, as a new run would: every
// registered class that has a static ResetRunState operation runs it.
#include "engine/core/ClassInfo.h"

namespace game::test {

inline void ResetRunState() {
    for (const engine::ClassInfo* cls : engine::ClassRegistry::Get().All()) {
        const engine::Operation* op = cls->FindOp("ResetRunState");
        if (!op || !op->isStatic) continue;
        engine::Value ignored;
        op->call(nullptr, {}, ignored);
    }
}

}  // namespace game::test
