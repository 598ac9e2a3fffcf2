#pragma once
// The desktop's answers to the game's device requests: web addresses open in the user's browser
// through SDL (never through a shell); when SDL cannot open one, the address is only logged. The
// screen saver is held off while the game asks the screen to stay awake.
#include <string>

#include "engine/services/AppServices.h"
#include "engine/services/WebOpener.h"

namespace platform::sdl {

class DesktopWebOpener final : public engine::WebOpener {
  public:
    void Open(std::string_view address) override;
};

class DesktopServices final : public engine::AppServices {
  public:
    explicit DesktopServices(std::string identifier) : id_(std::move(identifier)) {}
    std::string ApplicationIdentifier() const override { return id_; }
    void SetScreenNeverSleeps(bool never) override;
    /// Assets are built per scene and freed with it: nothing is left to free.
    void UnloadUnusedAssets() override {}

  private:
    std::string id_;
};

}  // namespace platform::sdl
