#pragma once
// The designer data of the game, loaded and validated once at start-up from data/*.json.
// Every loader throws engine::DataError naming the file and the field of the first fault.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

/// The folder of the data files, as the platform named it (engine::ContentFolder); throws
/// engine::DataError when it has not.
std::filesystem::path DataFolder();

struct FlightValues {
    float mass = 1, drag = 1, angularDrag = 3;
    float ForwardForce = 10, TurnForce = 10, ForwardTiltForce = 20, TurnTiltForce = 30;
    float EffectiveHeight = 100, turnTiltForcePercent = 1.5f;
    float gyroX = 0, idleAngleMin = 0, idleAngleMax = 0;
};

struct HelicopterData {
    std::string name;
    int price = 0;
    int requireLevelToUpgrade = 1;
    std::array<int, 5> speedUpgradeCash{}, rotateSpeedUpgradeCash{}, heightUpgradeCash{};
    std::vector<engine::Color> colours;  // hangar colour choices, body colour first
    FlightValues flight;
    int statSpeed = 0, statTurning = 0, statAltitude = 0;  // hangar stats bars, 0..100
};

struct SkyData {
    engine::Color top, horizon, bottom;
};

struct TextureSet {
    std::string mountain, ground, tree;
};

/// A procedural texture: base colour with a darker detail pattern.
struct TextureData {
    std::string name;
    engine::Color base, detail;
};

struct SceneryData {
    std::vector<SkyData> skies;               // levels 1..19
    std::vector<engine::Color> lightColours;  // levels 1..19
    std::array<TextureSet, 3> textureSets;
    std::vector<TextureData> textures;

    const TextureData* FindTexture(const std::string& name) const;
};

std::vector<HelicopterData> LoadHelicopters(const std::filesystem::path& file);
SceneryData LoadScenery(const std::filesystem::path& file);

}  // namespace game
