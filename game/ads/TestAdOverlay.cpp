/*
 * Turns the simulated network's requests into UI objects and reports the player's answers through
 * callbacks. A full-screen request goes through PresentFullScreen and Open, is counted down by
 * Update, and ends in CloseAd, which then opens the next one waiting. Banners are kept by id and
 * change only when the network updates or removes them; either change measures the edge strips
 * again. Those strips are static, so screens can read them without holding an overlay. The consent
 * form has its own panel and callback, separate from the queue of full-screen ads.
 */
#include "game/ads/TestAdOverlay.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"

namespace game {

using engine::ads::AdPosition;
using engine::ads::AdSize;

namespace {

const char* FormatName(engine::ads::AdFormat f) {
    switch (f) {
        case engine::ads::AdFormat::Interstitial:
            return "Interstitial";
        case engine::ads::AdFormat::Rewarded:
            return "Rewarded video";
        case engine::ads::AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case engine::ads::AdFormat::AppOpen:
            return "App-open ad";
    }
    // Reached only by a value outside the cases above; the title then still reads sensibly.
    return "Ad";
}

// Sizes are in canvas units and become the view's sizeDelta, whose height MeasureStrips later
// reads as the strip. A value outside the cases gets the Banner size.
engine::Vec2 SizeOf(AdSize size) {
    switch (size) {
        case AdSize::AnchoredAdaptive:
            return {1280, 90};
        case AdSize::Banner:
            return {640, 100};
        case AdSize::SmartBanner:
            return {1280, 80};
        case AdSize::MediumRectangle:
            return {450, 375};
    }
    return {640, 100};
}

// Gives a point in the parent's rectangle, with y running from 0 at the bottom to 1 at the top.
// MeasureStrips tells edge banners from centred ones by this y, so the edge positions must keep
// exactly 0 or 1.
engine::Vec2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

void TestAdOverlay::PresentFullScreen(const engine::ads::TestAd& ad, std::function<void(bool)> done) {
    // The ad is copied into the queue together with its callback, and CloseAd takes entries from
    // the front, so ads open in the order they were asked for.
    if (showing_) {
        waiting_.push_back({ad, std::move(done)});
        return;
    }
    Open(ad, std::move(done));
}

void TestAdOverlay::Open(const engine::ads::TestAd& ad, std::function<void(bool)> done) {
    showing_ = true;
    ad_ = ad;
    done_ = std::move(done);
    left_ = ad.seconds;
    // No countdown value equals -1, so the ShowCountdown call below writes the texts even for an
    // ad of 0 seconds.
    shownSecond_ = -1;
    if (title) title->text = std::string("Test ad: ") + FormatName(ad.format) + "\n" + ad.unitId;
    if (fullScreenPanel) fullScreenPanel->SetActive(true);
    ShowCountdown();
}

void TestAdOverlay::ShowCountdown() {
    // Rounding up keeps the text from reaching 0 early: 4.2 s left shows 5, and 0.1 s still shows
    // 1. The finished texts therefore appear only when left_ is 0, the same condition under which
    // CloseAd counts the ad as watched.
    const int second = static_cast<int>(std::ceil(left_));
    // Update calls this each frame while time remains; the texts are rewritten only when the whole
    // second changes.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (countdown)
        countdown->text = second > 0
                              ? (ad_.rewarded ? "Reward in " : "Ends in ") + std::to_string(second) + " s"
                              : (ad_.rewarded ? "Reward earned" : "Ad finished");
    if (closeCaption) closeCaption->text = second > 0 && ad_.rewarded ? "Skip (no reward)" : "Close";
}

void TestAdOverlay::Update() {
    if (!showing_ || left_ <= 0) return;
    // Unscaled time keeps the countdown running while the game's time scale is 0. Clamping at 0
    // lets the check above end the counting.
    left_ = std::max(0.f, left_ - engine().time().unscaledDeltaTime);
    ShowCountdown();
}

void TestAdOverlay::CloseAd() {
    if (!showing_) return;
    // Closing is allowed at any moment; this flag alone tells the network whether the countdown
    // had run out.
    const bool watched = left_ <= 0;
    // The callback is moved out and the state cleared before it runs, so a CloseAd made from
    // inside it returns at once instead of reporting the ad twice.
    std::function<void(bool)> done = std::move(done_);
    showing_ = false;
    done_ = nullptr;
    if (fullScreenPanel) fullScreenPanel->SetActive(false);
    if (done) done(watched);
    if (!waiting_.empty()) {
        // Moved out first, because the erase destroys the queue entry that holds the ad and its
        // callback.
        Waiting next = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        Open(next.ad, std::move(next.done));
    }
}

void TestAdOverlay::UpdateBanner(int id, const std::string& unitId, AdSize size, AdPosition position,
                                 bool visible) {
    // A reference into the map: an unknown id inserts a null entry, and assigning view below
    // stores the new object there. Without a bannerArea the entry stays null, and a later update
    // tries again.
    engine::GameObject*& view = banners_[id];
    if (!view && bannerArea) {
        view = &engine().CreateObject("TestBanner", bannerArea);
        view->AddComponent<engine::RectTransform>();
        // A light strip with an "AD" tag at its left, as a placeholder banner looks in a store game.
        auto& face = view->AddComponent<engine::Image>();
        face.color = engine::Color(0.93f, 0.94f, 0.96f, 0.97f);
        face.sprite = "UISprite";
        face.type = engine::ImageType::Sliced;
        face.border = engine::Vec4(8);
        // A test banner has nothing to open: a tap on it goes on to the game below.
        face.raycastTarget = false;
        engine::GameObject& label = engine().CreateObject("Label", view);
        auto& labelRect = label.AddComponent<engine::RectTransform>();
        labelRect.Stretch();
        labelRect.anchoredPosition = engine::Vec2(24, 0);
        // With a centred pivot the label starts 56 / 2 + 24 = 52 units from the left, clear of the
        // tag, which spans 7 to 45, and ends 4 units before the right edge.
        labelRect.sizeDelta = engine::Vec2(-56, 0);
        auto& text = label.AddComponent<engine::Text>();
        text.text = "Test banner  " + unitId;
        text.fontSize = 20;
        text.color = engine::Color(0.12f, 0.15f, 0.2f, 1);
        // After the label, so a look-up of the banner's text finds the label first.
        engine::GameObject& tag = engine().CreateObject("Tag", view);
        auto& tagRect = tag.AddComponent<engine::RectTransform>();
        tagRect.anchorMin = tagRect.anchorMax = engine::Vec2(0, 0.5f);
        tagRect.anchoredPosition = engine::Vec2(26, 0);
        tagRect.sizeDelta = engine::Vec2(38, 24);
        auto& tagFace = tag.AddComponent<engine::Image>();
        tagFace.color = engine::Color(1, 0.6f, 0.1f, 1);
        tagFace.sprite = "UISprite";
        tagFace.type = engine::ImageType::Sliced;
        tagFace.border = engine::Vec4(6);
        tagFace.raycastTarget = false;
        auto& tagText = engine().CreateObject("Text", &tag).AddComponent<engine::Text>();
        tagText.gameObject().AddComponent<engine::RectTransform>().Stretch();
        tagText.text = "AD";
        tagText.fontSize = 16;
        tagText.display = true;
        tagText.color = engine::Color(1, 1, 1, 1);
    }
    if (!view) return;
    auto* rect = view->GetComponent<engine::RectTransform>();
    const engine::Vec2 anchor = AnchorOf(position);
    // Using one point for both anchors and the pivot puts the banner flush with its edge or corner
    // at zero offset: Top with a 640 by 100 banner hangs 100 units down from the middle of the top
    // edge.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = engine::Vec2(0);
    rect->sizeDelta = SizeOf(size);
    view->SetActive(visible);
    // Comes last because the measurement reads the size, anchor and active state set just above.
    MeasureStrips();
}

// Starts from zero, so a hidden or removed banner gives its strip back. Banners on the same edge
// overlap rather than stack, so the tallest counts: heights of 90 and 100 at the top give a strip
// of 100.
void TestAdOverlay::MeasureStrips() {
    BannerStrips strips;
    for (const auto& [id, view] : banners_) {
        if (!view || !view->activeSelf()) continue;
        const auto* rect = view->GetComponent<engine::RectTransform>();
        // Only banners along an edge take a strip; one in the middle floats over the screen.
        if (rect->anchorMin.y >= 1)
            strips.top = std::max(strips.top, rect->sizeDelta.y);
        else if (rect->anchorMin.y <= 0)
            strips.bottom = std::max(strips.bottom, rect->sizeDelta.y);
    }
    strips_ = strips;
}

void TestAdOverlay::RemoveBanner(int id) {
    const auto it = banners_.find(id);
    if (it == banners_.end()) return;
    if (it->second) engine().Destroy(it->second);
    // The entry must go before the strips are measured, or the removed banner could still be
    // counted.
    banners_.erase(it);
    MeasureStrips();
}

void TestAdOverlay::PresentConsentForm(std::function<void(bool)> done) {
    // Only one form can be pending; a newer request answers the earlier one with a refusal, so its
    // caller is not left waiting.
    if (consentDone_) consentDone_(false);
    consentDone_ = std::move(done);
    if (consentPanel) consentPanel->SetActive(true);
}

void TestAdOverlay::AnswerConsent(bool agreed) {
    if (consentPanel) consentPanel->SetActive(false);
    std::function<void(bool)> done = std::move(consentDone_);
    // Cleared before the call, so a form requested from inside the callback keeps its own
    // callback, and a repeated answer calls nothing.
    consentDone_ = nullptr;
    if (done) done(agreed);
}

void TestAdOverlay::OnDestroy() {
    // The network lets go of this presenter before the callbacks below run.
    if (network) network->SetPresenter(nullptr);
    // A copy that removes itself at a scene load never drew the banners on screen.
    if (!banners_.empty()) strips_ = {};
    // Whatever was on screen ends unwatched, so the network closes it and the game unfreezes.
    if (showing_ && done_) done_(false);
    for (Waiting& w : waiting_)
        if (w.done) w.done(false);
    waiting_.clear();
    if (consentDone_) consentDone_(false);
}

void TestAdOverlay::Describe(engine::ClassBuilder<TestAdOverlay>& c) {
    c.Op("CloseAd", &TestAdOverlay::CloseAd)
        .Op("ConsentAgree", &TestAdOverlay::ConsentAgree)
        .Op("ConsentDisagree", &TestAdOverlay::ConsentDisagree);
}

AIRLIFT_REGISTER(TestAdOverlay);

}  // namespace game
