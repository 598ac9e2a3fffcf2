#pragma once
// A cargo hook: touching cargo adds a character joint to the hook and ties the hook's first joint to
// the cargo's body. Every such contact adds one more joint, and only the first is (re)tied, so a
// second cargo takes the first joint over and leaves the new joint tied to nothing.
#include "engine/core/Object.h"

namespace game {

class joint : public engine::Behaviour<joint> {
    AIRLIFT_CLASS(joint)
  public:
    void OnTriggerEnter(const engine::Contact& c) override;
};

}  // namespace game
