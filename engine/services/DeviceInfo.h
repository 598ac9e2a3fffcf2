#pragma once
// What the platform tells about the device: its operating-system description and its memory.
#include <string>

namespace engine {

struct DeviceInfo {
    std::string operatingSystem = "Desktop";
    /// System memory in megabytes.
    int systemMemorySize = 4096;

    /// The run's device; the platform or a test sets it.
    static DeviceInfo& Current();
};

}  // namespace engine
