#pragma once
// Base of the waterfall manager and the banner slots: the one test of whether this device may run
// the advertising SDK at all.
#include "engine/core/Object.h"

namespace game {

class AdmobBase : public engine::Component {
  public:
    /// False exactly on a device whose system text begins with "Android OS 8.1.0" and that has less
    /// than 1024 MB of memory.
    bool IsValidSDK() const;
};

}  // namespace game
