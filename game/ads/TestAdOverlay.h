#pragma once
// What the simulated ad network shows, drawn by the game's own UI: a full-screen test ad with a
// countdown and a close button (a rewarded ad pays only when the countdown ran out before the close),
// banner views at their anchors and the consent form. Counts real time: the game is frozen under an
// ad. One full-screen ad at a time; a second one waits for the first to close.
#include <functional>
#include <map>
#include <vector>

#include "engine/ads/SimAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

/// Canvas units the shown banners take along the top and bottom edges of the screen.
struct BannerStrips {
    float top = 0;
    float bottom = 0;
    bool operator==(const BannerStrips&) const = default;
};

class TestAdOverlay : public engine::Behaviour<TestAdOverlay>, public engine::ads::AdPresenter {
    AIRLIFT_CLASS(TestAdOverlay)

  public:
    TestAdOverlay() = default;
    TestAdOverlay(const TestAdOverlay&) = delete;

    // Scene data.
    engine::GameObject* fullScreenPanel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* countdown = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* closeCaption = nullptr;
    engine::GameObject* consentPanel = nullptr;
    /// Parent of the banner views (a full-screen rectangle).
    engine::GameObject* bannerArea = nullptr;
    /// The network this overlay draws for; it forgets the overlay when the overlay goes.
    engine::ads::SimAdNetwork* network = nullptr;

    void PresentFullScreen(const engine::ads::TestAd& ad, std::function<void(bool)> done) override;
    void UpdateBanner(int id, const std::string& unitId, engine::ads::AdSize size,
                      engine::ads::AdPosition position, bool visible) override;
    void RemoveBanner(int id) override;
    void PresentConsentForm(std::function<void(bool)> done) override;

    /// The close button of the full-screen ad.
    void CloseAd();
    void ConsentAgree() { AnswerConsent(true); }
    void ConsentDisagree() { AnswerConsent(false); }

    /// What the banners of the overlay on screen cover (none without an overlay): screens keep their
    /// bars and close buttons out of it.
    static BannerStrips shownStrips() { return strips_; }

    bool showingFullScreen() const { return showing_; }
    float secondsLeft() const { return left_; }

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<TestAdOverlay>& c);

  private:
    void Open(const engine::ads::TestAd& ad, std::function<void(bool)> done);
    void ShowCountdown();
    void AnswerConsent(bool agreed);
    /// Measures the shown banners at the screen's edges again.
    void MeasureStrips();

    struct Waiting {
        engine::ads::TestAd ad;
        std::function<void(bool)> done;
    };
    bool showing_ = false;
    engine::ads::TestAd ad_;
    std::function<void(bool)> done_;
    float left_ = 0;
    int shownSecond_ = -1;
    std::vector<Waiting> waiting_;
    std::function<void(bool)> consentDone_;
    std::map<int, engine::GameObject*> banners_;
    static inline BannerStrips strips_;
};

}  // namespace game
