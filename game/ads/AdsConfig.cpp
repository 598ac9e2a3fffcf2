/*
 * Turns the ad settings JSON into one AdsConfig value. Load reads the fields in turn through a
 * DataReader, while Tiers, Slots and EnumAt handle the nested objects, slot lists and enum names.
 * A value that fails a check ends the load through Fail, so no half-filled config reaches a
 * caller. Shared runs Load on the first call and gives later callers the same object.
 */
#include "game/ads/AdsConfig.h"

#include <memory>

#include "engine/data/DataReader.h"
#include "game/data/GameData.h"

namespace game {

namespace {

// Maps a name to the enum value equal to its index, so the names must follow the order of E's
// values, which must count up from 0 without gaps. With kLabels, "TopRight" sits at index 3 and
// gives BannerPos::TopRight. The match is exact, including case.
template <class E, size_t N>
E EnumAt(const engine::DataReader& r, const char* key, const std::array<const char*, N>& names) {
    const std::string value = r.String(key);
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<E>(i);
    // Reached when no name matched; the message lists the accepted ones. Fail must not return, as
    // there is no value to give back here.
    std::string known;
    for (const char* n : names) known += std::string(known.empty() ? "" : ", ") + n;
    r.Fail(std::string(key) + ": '" + value + "' is none of " + known);
}

constexpr std::array<const char*, 6> kLabels{"Top",      "Bottom",     "TopLeft",
                                             "TopRight", "BottomLeft", "BottomRight"};
// Cast by index to engine::ads::AdPosition, and kept apart from kLabels because a slot label
// cannot be "Center".
constexpr std::array<const char*, 7> kPositions{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                "BottomLeft", "BottomRight", "Center"};
constexpr std::array<const char*, 4> kTypes{"AdaptiveBanner", "NormalBanner", "SmartBanner",
                                            "MediumRectangle"};

// The last key differs by format: rewardedInterstitial uses "default" where the other two use
// "low", yet its unit lands at the same index 2.
std::array<std::string, 3> Tiers(const engine::DataReader& r, const char* key, const char* last) {
    const engine::DataReader tiers = r.Object(key);
    return {tiers.String("high"), tiers.String("medium"), tiers.String(last)};
}

std::vector<BannerSlotConfig> Slots(const engine::DataReader& r, const char* key) {
    std::vector<BannerSlotConfig> slots;
    for (const engine::DataReader& s : r.Array(key, 0, 6)) {
        BannerSlotConfig c;
        c.label = EnumAt<BannerPos>(s, "label", kLabels);
        c.position = EnumAt<engine::ads::AdPosition>(s, "position", kPositions);
        c.type = EnumAt<BannerType>(s, "type", kTypes);
        c.showOnLoad = s.Bool("showOnLoad");
        c.use3Ids = s.Bool("use3Ids");
        c.high = s.String("high");
        c.medium = s.String("medium");
        c.low = s.String("low");
        slots.push_back(std::move(c));
    }
    return slots;
}

}  // namespace

AdsConfig AdsConfig::Load(const std::filesystem::path& file) {
    const engine::DataReader r = engine::DataReader::Load(file);
    AdsConfig c;
    c.UseInterstitial3Ids = r.Bool("UseInterstitial3Ids");
    c.UseRewarded3Ids = r.Bool("UseRewarded3Ids");
    c.UseRewardedInterstitial3Ids = r.Bool("UseRewardedInterstitial3Ids");
    c.UseAppOpen = r.Bool("UseAppOpen");
    c.UseRewardedVideo = r.Bool("UseRewardedVideo");
    c.UseBigBanner = r.Bool("UseBigBanner");
    c.FamilyGame = r.Bool("FamilyGame");
    c.UseDeviceCheck = r.Bool("UseDeviceCheck");
    c.AdmobFirst = r.Bool("AdmobFirst");
    c.ReviewBool = r.String("ReviewBool", true);
    c.AppOpenId = r.String("AppOpenId");
    c.interstitial = Tiers(r, "interstitial", "low");
    c.rewarded = Tiers(r, "rewarded", "low");
    c.rewardedInterstitial = Tiers(r, "rewardedInterstitial", "default");
    c.banners = Slots(r, "banners");
    c.bigBanners = Slots(r, "bigBanners");
    c.testDeviceHashedId = r.String("testDeviceHashedId");
    // An empty id is refused too, since the length must be exactly 32.
    if (c.testDeviceHashedId.size() != 32 ||
        c.testDeviceHashedId.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        r.Fail("testDeviceHashedId: expected 32 hexadecimal digits");
    c.pingAddress = r.String("pingAddress");
    c.storePagePrefix = r.String("storePagePrefix");
    c.applicationId = r.String("applicationId");
    c.policyAccount = r.Int("policyAccount", 0, 9);
    c.policyPages = r.Strings("policyPages", 9, 9);
    const engine::DataReader sim = r.Object("simulation");
    c.simulation.fillRate = sim.Float("fillRate", 0, 1);
    c.simulation.latencyMs = sim.Int("latencyMs", 0, 60000);
    c.simulation.failToOpenRate = sim.Float("failToOpenRate", 0, 1);
    c.simulation.rewardNotEarnedRate = sim.Float("rewardNotEarnedRate", 0, 1);
    c.simulation.adSeconds = sim.Float("adSeconds", 0, 120);
    c.simulation.consentRequired = sim.Bool("consentRequired");
    c.pingReplyMs = sim.Int("pingReplyMs", 0, 60000);
    c.simulation.seed = static_cast<uint64_t>(sim.Int("seed", 0, 1 << 30));
    return c;
}

const AdsConfig& AdsConfig::Shared() {
    // A static local is initialised once, even with concurrent first calls. If Load throws, it
    // stays uninitialised and the next call tries again.
    static const std::unique_ptr<AdsConfig> config =
        std::make_unique<AdsConfig>(Load(DataFolder() / "ads.json"));
    return *config;
}

}  // namespace game
