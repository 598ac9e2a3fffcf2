#pragma once
// What the game asks of the device beyond the engine: the application's identifier (the store page
// is built from it), keeping the screen awake, and freeing assets no scene holds any more. Quitting
// is Engine::Quit, which also runs every component's quit-time hook. The app installs the
// platform's services at start-up; tests install the recording ones and ask what was asked.
#include <string>
#include <string_view>

#include "engine/services/Installed.h"

namespace engine {

class AppServices : public Installable<AppServices> {
  public:
    virtual ~AppServices() = default;
    virtual std::string ApplicationIdentifier() const = 0;
    virtual void SetScreenNeverSleeps(bool never) = 0;
    virtual void UnloadUnusedAssets() = 0;
};

/// The installed services' identifier; empty (with a log line) when none are installed.
std::string ApplicationIdentifier();
void SetScreenNeverSleeps(bool never);
void UnloadUnusedAssets();

/// Does nothing but remember what it was asked.
class RecordingAppServices final : public AppServices {
  public:
    explicit RecordingAppServices(std::string identifier = "org.airlift.test") : id_(std::move(identifier)) {}
    std::string ApplicationIdentifier() const override { return id_; }
    void SetScreenNeverSleeps(bool never) override { neverSleeps_ = never; }
    void UnloadUnusedAssets() override { ++unloads_; }

    bool neverSleeps() const { return neverSleeps_; }
    int unloads() const { return unloads_; }

  private:
    std::string id_;
    bool neverSleeps_ = false;
    int unloads_ = 0;
};

}  // namespace engine
