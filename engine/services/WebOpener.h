#pragma once
// Opening a web address (store page, publisher pages, privacy policy) in the player's browser.
// The app installs the platform's opener at start-up; tests and the script driver install the
// recording one and ask it what was opened.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Installed.h"

namespace engine {

class WebOpener : public Installable<WebOpener> {
  public:
    virtual ~WebOpener() = default;
    virtual void Open(std::string_view address) = 0;
};

/// Opens address through the installed opener; without one it only logs.
void OpenURL(std::string_view address);

/// Opens nothing; keeps every address in order.
class RecordingWebOpener final : public WebOpener {
  public:
    void Open(std::string_view address) override { opened_.emplace_back(address); }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
