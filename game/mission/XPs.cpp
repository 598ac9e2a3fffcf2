/*
 * Adds experience to the preference store and turns it into ranks on screen. UpdateXps stores the
 * new amount at once; its routine then shows the particle, waits, reads rank and experience back
 * from the store, pays for at most one rank and redraws the bar. The store is what counts: _number
 * only mirrors the last rank read or written here.
 */
#include "game/mission/XPs.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/core/PrefKeys.h"
#include "game/mission/Switch.h"

namespace game {

namespace {

constexpr int kBaseThreshold = 100;
constexpr float kFlourishSeconds = 1;

}  // namespace

int XPs::LevelNo() {
    _number = engine().prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
    ShowRank(_number);
    return _number;
}

void XPs::SetLevelNo(int rank) {
    _number = rank;
    ShowRank(rank);
    engine().prefs().SetInt(keys::XPLevel, rank);
}

int XPs::LevelXP() const {
    return engine().prefs().GetInt(keys::LevelXps);
}

void XPs::SetLevelXP(int xp) const {
    engine().prefs().SetInt(keys::LevelXps, xp);
}

// With the default factor of 124, rank 1 needs 224 and rank 2 needs 348. The 0 below rank 1 is
// what ShowProgress guards its division against.
int XPs::getXP(int rank) const {
    return rank >= 1 ? rank * xpFactor + kBaseThreshold : 0;
}

// At rank 3 with 50 stored and the default factor, this gives 50 + 224 + 348 = 622.
int XPs::getCumulativeXp() const {
    const int rank = engine().prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
    int total = LevelXP();
    for (int r = 1; r < rank; ++r) total += getXP(r);
    return total;
}

void XPs::UpdateXps(int value) {
    SetLevelXP(LevelXP() + value);
    StartRoutine(UpdateXpAnimation());
}

void XPs::Start() {
    // Adding nothing still runs the rank check, so a surplus left in the store can rank up at each
    // start.
    UpdateXps(0);
    ShowProgress(LevelNo());
}

engine::Routine XPs::UpdateXpAnimation() {
    SetActive(countParticle, true);
    co_await engine::Seconds(kFlourishSeconds);
    SetActive(countParticle, false);
    int rank = LevelNo();
    const int xp = LevelXP();
    // One rank per showing; the surplus carries into the new rank.
    if (xp >= getXP(rank)) {
        // Pay with the old rank, before the increment: 300 at rank 1 leaves 76 of the 348 that
        // rank 2 needs.
        SetLevelXP(xp - getXP(rank));
        SetLevelNo(++rank);
    }
    ShowProgress(rank);
}

void XPs::ShowRank(int rank) {
    if (noText) noText->text = std::to_string(rank);
}

void XPs::ShowProgress(int rank) {
    const int threshold = getXP(rank);
    if (progressFiller && threshold > 0)
        progressFiller->SetFillAmount(static_cast<float>(LevelXP()) / static_cast<float>(threshold));
}

void XPs::Describe(engine::ClassBuilder<XPs>& c) {
    using engine::FieldKind;
    c.Field("countParticle", &XPs::countParticle)
        .Field("noText", &XPs::noText)
        .Field("progressFiller", &XPs::progressFiller)
        .Field("xpFactor", &XPs::xpFactor)
        .Field("_number", &XPs::_number, FieldKind::State)
        .Op("LevelNo", &XPs::LevelNo)
        .Op("UpdateXps", &XPs::UpdateXps)
        .Op("getXP", &XPs::getXP)
        .Op("getCumulativeXp", &XPs::getCumulativeXp);
}

AIRLIFT_REGISTER(XPs);

}  // namespace game
