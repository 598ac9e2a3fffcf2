/*
 * Looks up the opener on every call, so a newly installed one receives the very next address.
 */
#include "engine/services/WebOpener.h"

#include "engine/core/Log.h"

namespace engine {

void OpenURL(std::string_view address) {
    WebOpener* opener = WebOpener::Installed();
    if (!opener) {
        Log().warn("no web opener installed; not opening '{}'", address);
        return;
    }
    opener->Open(address);
}

}  // namespace engine
