/*
 * Tells whether this device can run the ad SDK, from its system text and memory size.
 */
#include "game/ads/AdmobBase.h"

#include "engine/services/DeviceInfo.h"

namespace game {

namespace {
constexpr std::string_view kWeakSystem = "Android OS 8.1.0";
constexpr int kMinimumMemoryMb = 1024;
}  // namespace

bool AdmobBase::IsValidSDK() const {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // Only the start of the text must match, so a longer text still counts; exactly 1024 MB
    // passes.
    const bool weakSystem = device.operatingSystem.size() >= kWeakSystem.size() &&
                            device.operatingSystem.compare(0, kWeakSystem.size(), kWeakSystem) == 0;
    return !(weakSystem && device.systemMemorySize < kMinimumMemoryMb);
}

}  // namespace game
