/*
 * Forwards requests to whichever application services are installed at the time of the call.
 * Without any, asking for the identifier logs a warning each time, while the sleep and unload
 * requests are dropped silently.
 */
#include "engine/services/AppServices.h"

#include "engine/core/Log.h"

namespace engine {

std::string ApplicationIdentifier() {
    AppServices* services = AppServices::Installed();
    if (!services) {
        Log().warn("no application services installed; the application identifier is empty");
        return {};
    }
    return services->ApplicationIdentifier();
}

void SetScreenNeverSleeps(bool never) {
    if (AppServices* services = AppServices::Installed()) services->SetScreenNeverSleeps(never);
}

void UnloadUnusedAssets() {
    if (AppServices* services = AppServices::Installed()) services->UnloadUnusedAssets();
}

}  // namespace engine
