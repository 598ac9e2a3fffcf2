/*
 * Turns the autopilot's result structs into JSON text, one object per call. Each function copies
 * the fields into a JSON value under snake_case keys and dumps it without indentation, so the
 * string holds no line break and the caller adds its own. The functions share no state and can be
 * called in any order.
 */
#include "apps/common/RunnerJson.h"

#include <nlohmann/json.hpp>

#include "game/autopilot/Campaign.h"
#include "game/autopilot/Mission.h"

namespace app {

namespace {

// Nested pairs with a string first become an object, not an array: 3 rings, 1 star and 0 gates
// give {"gates":0,"rings":3,"stars":1}.
nlohmann::json CountsJson(const game::PickupCounts& n) {
    return {{"rings", n.rings}, {"stars", n.stars}, {"gates", n.gates}};
}

}  // namespace

std::string MissionJson(const game::MissionResult& r) {
    // The top-level rings, stars and gates stand beside two nested objects with the same three
    // keys, so a reader has to pick the right level.
    const nlohmann::json j = {{"mode", r.mode},
                              {"level", r.level},
                              {"helicopter", r.helicopter},
                              {"outcome", r.won ? "won" : "lost"},
                              {"game_seconds", r.gameSeconds},
                              {"wall_ms", r.wallMs},
                              {"rings", r.rings},
                              {"stars", r.stars},
                              {"gates", r.gates},
                              {"offered", CountsJson(r.offered)},
                              {"flown_through", CountsJson(r.flownThrough)},
                              {"cash", r.cash},
                              {"xp", r.xp}};
    // Keys come out in alphabetical order, because nlohmann::json keeps objects sorted; reordering
    // the list above does not change the line.
    return j.dump();
}

std::string CampaignMissionJson(const game::CampaignMission& m) {
    return nlohmann::json{
        {"mode", m.mode},   {"level", m.level}, {"outcome", m.won ? "won" : "lost"}, {"cash", m.cash},
        {"stars", m.stars}, {"rank", m.rank},   {"helicopter", m.helicopter}}
        .dump();
}

std::string CampaignSummaryJson(const game::CampaignSummary& s) {
    // The constant "summary" key tells this line from a mission line, which has no such key. Here
    // "won" is its own field, while mission lines report "outcome" as text.
    nlohmann::json j = {{"summary", true},
                        {"missions", s.missions},
                        {"won", s.won},
                        {"unlocked", s.unlocked},
                        {"helicopters_owned", s.helicoptersOwned},
                        {"helicopters_bought", s.helicoptersBought},
                        {"upgrades_made", s.upgradesMade},
                        {"days", s.days},
                        {"daily_bonuses", s.dailyBonuses},
                        {"free_cash", s.freeCash},
                        {"rank", s.rank},
                        {"cash", s.cash},
                        {"faults", s.faults}};
    // Without ads the "ads" key is left out rather than filled with zeros, so a reader must test
    // for it first.
    if (s.withAds) {
        const game::CampaignSummary::Ads& a = s.ads;
        j["ads"] = {{"requests", a.requests},
                    {"no_fills", a.noFills},
                    {"shows_asked", a.showsAsked},
                    {"open_failures", a.openFailures},
                    {"shown", a.shown},
                    {"closed", a.closed},
                    {"videos_asked", a.videosAsked},
                    {"videos_unavailable", a.videosUnavailable},
                    {"double_rewards", a.doubleRewards},
                    {"free_cash_videos", a.freeCashVideos},
                    {"crash_continues", a.crashContinues},
                    {"hangar_cash_videos", a.hangarCashVideos},
                    {"session_unlocks", a.sessionUnlocks},
                    {"completions", a.completions},
                    {"rewards_earned", a.rewardsEarned},
                    {"rewards_paid", a.rewardsPaid},
                    {"rewards_refused", a.rewardsRefused},
                    {"cash_paid", a.cashPaid},
                    {"cash_promised", a.cashPromised}};
    }
    return j.dump();
}

}  // namespace app
