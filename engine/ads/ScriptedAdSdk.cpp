/*
 * Records what the game asks of the ad and consent SDKs and lets a test play the SDKs' side by
 * hand. Loads wait in a list until Fill or Fail answers them by index; ads and banners fire their
 * events through Deliver, which picks the thread. Consent callbacks are only stored, for the test
 * to call directly. Ads, banners and forms use their SDK by reference, so it must outlive their
 * use.
 */
#include "engine/ads/ScriptedAdSdk.h"

#include <thread>

namespace engine::ads {

void ScriptedAdSdk::Deliver(const std::function<void()>& fn) const {
    if (!fn) return;
    if (!hopThreads) {
        fn();
        return;
    }
    std::thread t(fn);
    // Joining means the callback has finished when the test goes on, so hopThreads changes the
    // thread but not the order of events.
    t.join();
}

void ScriptedAd::Show(std::function<void(Reward)> onEarned) {
    ++shows;
    // canShow is cleared but not tested here, so a second Show still counts in shows and replaces
    // the reward callback.
    canShow = false;
    onEarned_ = std::move(onEarned);
}

void ScriptedAd::Impression() {
    // The handlers are copied afresh at each firing, so a SetEvents made after the load counts
    // from the next event on.
    if (auto f = Events().OnAdImpressionRecorded) sdk_.Deliver(f);
}

void ScriptedAd::Opened() {
    if (auto f = Events().OnAdFullScreenContentOpened) sdk_.Deliver(f);
}

void ScriptedAd::FailToOpen(std::string message) {
    if (auto f = Events().OnAdFullScreenContentFailed) sdk_.Deliver([f, message] { f(AdError{1, message}); });
}

void ScriptedAd::Closed() {
    if (auto f = Events().OnAdFullScreenContentClosed) sdk_.Deliver(f);
}

void ScriptedAd::Clicked() {
    if (auto f = Events().OnAdClicked) sdk_.Deliver(f);
}

void ScriptedAd::Paid(long long micros) {
    if (auto f = Events().OnAdPaid) sdk_.Deliver([f, micros] { f(AdValue{micros, "USD"}); });
}

void ScriptedAd::Earn() {
    if (auto f = onEarned_) sdk_.Deliver([f] { f(Reward{"coins", 1}); });
}

void ScriptedBanner::LoadAd(const AdRequest& request) {
    // A call after Destroy is counted and still carried out: Destroy, Destroy, Show leaves
    // callsAfterDestroy at 2, shows at 1 and visible true.
    if (destroyed) ++callsAfterDestroy;
    requests.push_back(request);
}

void ScriptedBanner::Show() {
    if (destroyed) ++callsAfterDestroy;
    ++shows;
    visible = true;
}

void ScriptedBanner::Hide() {
    if (destroyed) ++callsAfterDestroy;
    ++hides;
    visible = false;
}

void ScriptedBanner::SetPosition(AdPosition p) {
    if (destroyed) ++callsAfterDestroy;
    ++moves;
    position = p;
}

void ScriptedBanner::Destroy() {
    if (destroyed) ++callsAfterDestroy;
    destroyed = true;
    visible = false;
}

void ScriptedBanner::Loaded() {
    if (auto f = Events().OnBannerAdLoaded) sdk_.Deliver(f);
}

void ScriptedBanner::LoadFailed(std::string message) {
    if (auto f = Events().OnBannerAdLoadFailed) sdk_.Deliver([f, message] { f(AdError{3, message}); });
}

void ScriptedAdSdk::Initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    onInit_ = std::move(onComplete);
}

void ScriptedAdSdk::CompleteInit() {
    Deliver(onInit_);
}

void ScriptedAdSdk::Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                         ScreenOrientation o, LoadCallback done) {
    loads.push_back(LoadCall{format, unitId, request, o, std::move(done)});
}

std::shared_ptr<BannerView> ScriptedAdSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                            AdPosition position) {
    banners.push_back(std::make_shared<ScriptedBanner>(*this, unitId, size, position));
    return banners.back();
}

int ScriptedAdSdk::LoadsOf(const std::string& unitId) const {
    int n = 0;
    for (const LoadCall& l : loads) n += l.unitId == unitId;
    return n;
}

int ScriptedAdSdk::Pending(const std::string& unitId) const {
    // The test comes before the decrement, so the unsigned index ends cleanly at 0. With loads A,
    // B, A and the last one answered, Pending of A gives 0.
    for (size_t i = loads.size(); i-- > 0;)
        if (loads[i].unitId == unitId && !loads[i].answered) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<ScriptedAd> ScriptedAdSdk::Fill(size_t i) {
    // at throws when i is out of range, which includes a -1 from Pending turned into a huge
    // size_t.
    LoadCall& call = loads.at(i);
    call.answered = true;
    auto ad = std::make_shared<ScriptedAd>(*this, call.format, call.unitId);
    // Copied out because done may start another load, whose push_back can move the list's storage
    // and leave call dangling.
    const LoadCallback done = call.done;
    Deliver([done, ad] { done(ad, std::nullopt); });
    return ad;
}

void ScriptedAdSdk::Fail(size_t i, std::string message) {
    LoadCall& call = loads.at(i);
    call.answered = true;
    const LoadCallback done = call.done;
    Deliver([done, message] { done(nullptr, AdError{3, message}); });
}

ScriptedBanner* ScriptedAdSdk::BannerOf(const std::string& unitId) const {
    for (size_t i = banners.size(); i-- > 0;)
        if (banners[i]->unitId == unitId) return banners[i].get();
    return nullptr;
}

namespace {
class ScriptedForm final : public ConsentForm {
  public:
    explicit ScriptedForm(ScriptedConsentSdk& sdk) : sdk_(sdk) {}
    void Show(std::function<void(std::optional<FormError>)> onDismissed) override {
        ++sdk_.formShows;
        sdk_.dismissed = std::move(onDismissed);
    }

  private:
    ScriptedConsentSdk& sdk_;
};
}  // namespace

void ScriptedConsentSdk::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> done) {
    updates.push_back(parameters);
    // Only the latest callback is kept, while updates holds the parameters of every call.
    updateDone = std::move(done);
}

void ScriptedConsentSdk::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    ++formLoads;
    loadDone = std::move(done);
}

std::shared_ptr<ConsentForm> ScriptedConsentSdk::MakeForm() {
    return std::make_shared<ScriptedForm>(*this);
}

}  // namespace engine::ads
