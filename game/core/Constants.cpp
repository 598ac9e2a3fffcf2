#include "game/core/Constants.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/core/StoredValues.h"

namespace game {

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().prefs();
}

/// A balance: 0 for a value of another type. Below 0 it is used as it is (adding a negative amount
/// has no floor), but said once, since no reward or price of the game takes it there.
int Balance(std::string_view key) {
    return StoredInt(key, 0, 0, static_cast<int>(kIntMax), OutOfRange::Keep);
}

void Add(std::string_view key, int amount) {
    Prefs().SetInt(key, SaturatingAdd(Balance(key), amount));
}

void Spend(std::string_view key, int amount) {
    // In 64 bits so that a negative amount on a full balance cannot wrap either.
    const int64_t left = static_cast<int64_t>(Balance(key)) - amount;
    Prefs().SetInt(key, static_cast<int>(std::clamp<int64_t>(left, 0, kIntMax)));
}

}  // namespace

// Rewards reach 20,000,000 per payment; plain int addition would wrap a high balance into a
// negative one after a few of them, so the sum stops at the ends of the int range instead.
int SaturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, kIntMin, kIntMax));
}

bool Constants::firstTime = false;
std::string Constants::speedUpgradePref(keys::SpeedUpgradePrefix);
std::string Constants::rotateSpeedUpgradePref(keys::RotateSpeedUpgradePrefix);
std::string Constants::heightUpgradePref(keys::HeightUpgradePrefix);

bool Constants::isSoundOn() {
    return StoredInt(keys::Sound, 0, 0, 1) == 0;
}
bool Constants::isMusicOn() {
    return StoredInt(keys::Music, 0, 0, 1) == 0;
}
void Constants::setSound(int value) {
    Prefs().SetInt(keys::Sound, value);
}
void Constants::setMusic(int value) {
    Prefs().SetInt(keys::Music, value);
}

int Constants::GetTotalCash() {
    return Balance(keys::TotalCash);
}
void Constants::SetTotalCash(int amount) {
    Add(keys::TotalCash, amount);
}
void Constants::ConsumeTotalCash(int amount) {
    Spend(keys::TotalCash, amount);
}
int Constants::GetTotalScore() {
    return Balance(keys::TotalScore);
}
void Constants::SetTotalScore(int amount) {
    Add(keys::TotalScore, amount);
}
void Constants::ConsumeTotalScore(int amount) {
    Spend(keys::TotalScore, amount);
}

std::string Constants::GetVehicleControl() {
    return Prefs().GetString(keys::VehicleControl, keys::DefaultVehicleControl);
}
void Constants::SetVehicleControl(const std::string& value) {
    Prefs().SetString(keys::VehicleControl, value);
}

void Constants::ResetRunState() {
    firstTime = false;
    speedUpgradePref = keys::SpeedUpgradePrefix;
    rotateSpeedUpgradePref = keys::RotateSpeedUpgradePrefix;
    heightUpgradePref = keys::HeightUpgradePrefix;
}

void Constants::Describe(engine::ClassBuilder<Constants>& c) {
    c.StaticOp("isSoundOn", &isSoundOn)
        .StaticOp("isMusicOn", &isMusicOn)
        .StaticOp("setSound", &setSound)
        .StaticOp("setMusic", &setMusic)
        .StaticOp("GetTotalCash", &GetTotalCash)
        .StaticOp("SetTotalCash", &SetTotalCash)
        .StaticOp("ConsumeTotalCash", &ConsumeTotalCash)
        .StaticOp("GetTotalScore", &GetTotalScore)
        .StaticOp("SetTotalScore", &SetTotalScore)
        .StaticOp("ConsumeTotalScore", &ConsumeTotalScore)
        .StaticOp("GetVehicleControl", &GetVehicleControl)
        .StaticOp("SetVehicleControl", &SetVehicleControl)
        .StaticOp("ResetRunState", &ResetRunState)
        .StaticField("firstTime", &firstTime)
        .StaticField("speedUpgradePref", &speedUpgradePref)
        .StaticField("rotateSpeedUpgradePref", &rotateSpeedUpgradePref)
        .StaticField("heightUpgradePref", &heightUpgradePref);
}

AIRLIFT_REGISTER(Constants);
AIRLIFT_RUN_STATE_RESET(Constants, &Constants::ResetRunState);

}  // namespace game
