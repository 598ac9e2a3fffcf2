#include "engine/services/AppServices.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
AppServices* g_services = nullptr;
}

AppServices* AppServices::Installed() {
    return g_services;
}

AppServices* AppServices::Install(AppServices* services) {
    AppServices* previous = g_services;
    g_services = services;
    return previous;
}

std::string ApplicationIdentifier() {
    if (!g_services) {
        Log().warn("no application services installed; the application identifier is empty");
        return {};
    }
    return g_services->ApplicationIdentifier();
}

void SetScreenNeverSleeps(bool never) {
    if (g_services) g_services->SetScreenNeverSleeps(never);
}

void UnloadUnusedAssets() {
    if (g_services) g_services->UnloadUnusedAssets();
}

}  // namespace engine
