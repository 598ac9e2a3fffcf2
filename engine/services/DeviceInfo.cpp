/*
 * Keeps one shared, changeable device record, built with its defaults on first use.
 */
#include "engine/services/DeviceInfo.h"

namespace engine {

DeviceInfo& DeviceInfo::Current() {
    static DeviceInfo device;
    return device;
}

}  // namespace engine
