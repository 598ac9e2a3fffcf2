#include "engine/services/WebOpener.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
WebOpener* g_opener = nullptr;
}

WebOpener* WebOpener::Installed() {
    return g_opener;
}

WebOpener* WebOpener::Install(WebOpener* opener) {
    WebOpener* previous = g_opener;
    g_opener = opener;
    return previous;
}

void OpenURL(std::string_view address) {
    if (!g_opener) {
        Log().warn("no web opener installed; not opening '{}'", address);
        return;
    }
    g_opener->Open(address);
}

}  // namespace engine
