#pragma once
// Sets up the mission scene: switches on the helicopter and the level chosen in the menu, points the
// chase camera at the helicopter, dresses the scenery for the level number (levels 1 to 19; others
// keep the scene's own look), and applies the helicopter's bought upgrades to its flight model when
// it starts.
//
// Levels are laid out in blocks of ten per mode: mode m, level l is entry (m - 1) x 10 + l - 1. A
// stored helicopter or a selection outside the lists (an old or edited store) falls back to
// helicopter 0 or to level 1 of mode 1, with a log line.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class Skybox;
}  // namespace engine

namespace game {

class Level;

class LevelManager : public engine::Behaviour<LevelManager> {
    AIRLIFT_CLASS(LevelManager)

  public:
    // Scene data.
    /// One entry per helicopter, in hangar order; all start switched off.
    engine::ObjectList CarsList;
    /// Every level of every mode, ten per mode block.
    engine::ObjectList LevelList;
    /// The three scenery texture sets: texture names of sets 0, 1 and 2.
    std::vector<std::string> mountain, ground, tree;
    /// Shared materials that receive the chosen textures.
    engine::MaterialPtr mountain_mat, ground_mat, tree_mat;
    /// Sky and sun colour of levels 1 to 19, entry l - 1 for level l.
    std::vector<engine::SkyMaterialPtr> skyList;
    std::vector<engine::Color> lightColorList;
    engine::Skybox* mainCamSkybox = nullptr;
    engine::Light* directionalLight = nullptr;

    // State.
    /// The level of this mission; set at creation.
    Level* currlevel = nullptr;

    /// Upgrade levels 1 to 3 of the hangar's helicopter raise its flight model's values; 0 and 4 keep them.
    void EnableSpeed();
    void EnableRotateSpeed();
    void EnableHeight();

    int carIndex() const { return CarIndex; }

    void Awake() override;
    void Start() override;

    static void Describe(engine::ClassBuilder<LevelManager>& c);

  private:
    void EnableHelicopter();
    void EnableLevel();
    void DressScenery(int levelNumber);

    int CarIndex = 0;
};

}  // namespace game
