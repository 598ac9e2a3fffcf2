/*
 * Checks the order in which the game is put together, run and taken down, by having fake platform
 * pieces write into one shared journal. The rig hands its pieces and options to the setup, whose
 * callbacks and subsystems then add entries as they are called. A test compares the journal after
 * each stage and clears it before the next, so that each comparison shows one stage only. The
 * later tests cover starting a chosen mission, the fallback scene and the physics world shared
 * with the scenes.
 */
#include "game/boot/GameSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AppServices.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/UIController.h"

namespace {

/// Writes down each frame it sees, under its name, into a shared journal.
class JournalSubsystem final : public engine::Subsystem {
  public:
    // Keeps a reference to the journal, not a copy, so the journal must outlive the subsystem.
    JournalSubsystem(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    void BeginFrame(engine::Engine&) override { journal_.push_back(name_); }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

struct Rig {
    // Declared first because the two subsystems below bind to it; members are built in this order
    // and destroyed in reverse.
    std::vector<std::string> journal;
    JournalSubsystem platform{"platform", journal};
    JournalSubsystem app{"app", journal};
    engine::RecordingWebOpener web;
    engine::RecordingAppServices services;
    // Not owned: it points at the store inside the pieces handed out last, and serves to check
    // that the engine uses that very object.
    engine::PreferenceStore* store = nullptr;

    game::PlatformPieces Pieces(bool devicesOpen = true) {
        game::PlatformPieces pieces = app::NativePieces(engine::PreferenceStore::InMemory());
        // The address is taken here, before the pieces are handed over, so the opening callback
        // can compare it with the engine's store.
        store = pieces.store.get();
        pieces.webOpener = &web;
        pieces.appServices = &services;
        // The callback captures this rig by pointer, so the rig must be declared before the setup
        // and outlive it.
        pieces.openDevices = [this, devicesOpen](engine::Engine& eng) {
            // What the devices may count on when they open.
            journal.push_back(
                std::string("open:") + (eng.HasPrefs() && &eng.prefs() == store ? "store " : "") +
                (eng.physics() ? "physics " : "") + (eng.HasScene("GamePlay") ? "scenes " : "") +
                (engine::WebOpener::Installed() == &web ? "web " : "") +
                (engine::AppServices::Installed() == &services ? "services" : ""));
            // The platform's subsystem joins only when the devices open, which puts it ahead of
            // the app's in the frame order the first test expects.
            if (devicesOpen) eng.AddSubsystem(&platform);
            return devicesOpen;
        };
        pieces.closeDevices = [this](engine::Engine& eng) {
            eng.RemoveSubsystem(&platform);
            journal.push_back("close");
        };
        return pieces;
    }
    game::GameOptions Options(std::string startScene = "Splash") {
        game::GameOptions options;
        options.startScene = std::move(startScene);
        options.fallbackScene = "Splash";
        options.subsystems = {&app};
        return options;
    }
};

TEST(GameSetup, EveryStepIsInPlaceBeforeTheDevicesOpenAndTheAppsSubsystemsRunAfterThePlatforms) {
    // The rig stands outside the inner block so its journal can still be read once the setup has
    // been destroyed.
    Rig rig;
    {
        game::GameSetup setup(rig.Pieces(), rig.Options());
        ASSERT_EQ(setup.status(), game::GameSetup::Status::Ready);
        // Each word appears only if its check held when the devices opened, so a step that came
        // too late leaves a gap in this text.
        EXPECT_EQ(rig.journal, (std::vector<std::string>{"open:store physics scenes web services"}));
        EXPECT_EQ(setup.engine().physics(), &setup.physics());
        rig.journal.clear();
        setup.engine().RunFrame(1.0 / 60);
        EXPECT_EQ(rig.journal, (std::vector<std::string>{"platform", "app"}));
        rig.journal.clear();
    }
    EXPECT_EQ(rig.journal, std::vector<std::string>{"close"});
    EXPECT_EQ(engine::WebOpener::Installed(), nullptr) << "the game's services leave with it";
    EXPECT_EQ(engine::AppServices::Installed(), nullptr);
}

TEST(GameSetup, AStartThatCannotRunStopsBeforeTheAppsSubsystemsJoin) {
    const struct {
        const char* name;
        const char* startScene;
        bool devicesOpen;
        game::GameSetup::Status status;
        std::vector<std::string> journal;
    } cases[] = {
        {"an unknown start scene opens no window",
         "Nowhere",
         true,
         game::GameSetup::Status::UnknownStartScene,
         {}},
        {"devices that do not open",
         "Splash",
         false,
         game::GameSetup::Status::NoDevices,
         {"open:store physics scenes web services"}},
    };
    // With an unknown start scene the opening callback is never called, so the journal stays
    // empty. With devices that refuse, the opening entry is there but the platform's subsystem was
    // not added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        game::GameSetup setup(rig.Pieces(c.devicesOpen), rig.Options(c.startScene));
        EXPECT_EQ(setup.status(), c.status);
        EXPECT_EQ(rig.journal, c.journal);
        rig.journal.clear();
        // The engine can still run a frame after a failed start; the frame must simply reach
        // neither subsystem.
        setup.engine().RunFrame(1.0 / 60);
        EXPECT_EQ(rig.journal, std::vector<std::string>{}) << "no subsystem of the app or platform ran";
    }
}

TEST(GameSetup, StartLoadsTheStartSceneForTheSelectedMissionAndUnknownScenesFallBack) {
    Rig rig;
    game::GameSetup setup(rig.Pieces(), rig.Options("GamePlay"));
    setup.SelectMission(2, 5);
    setup.Start();
    EXPECT_EQ(setup.engine().activeScene().name(), "GamePlay");
    EXPECT_EQ(game::UIController::SelectedMissionMode, 2);
    EXPECT_EQ(game::UIController::SelectedLevel, 5);
    // The name is unknown, so the engine loads the fallback scene given in the options, Splash.
    setup.engine().LoadSceneNow("Nowhere");
    EXPECT_EQ(setup.engine().activeScene().name(), "Splash");
    // The selection lives in static fields that outlast this setup, so it is put back to mode 1,
    // level 1 for the tests that follow.
    setup.SelectMission(1, 1);
}

// The bodies of the scene join the world the start-up made, the one the engine names.
TEST(GameSetup, TheScenesCollidersJoinTheOnePhysicsWorld) {
    app::HeadlessGame game;
    auto& ground = game.engine().CreateObject("Ground").AddComponent<engine::BoxCollider>();
    engine::RaycastHit hit;
    // The ray starts 5 units up and reaches 10 units down through the origin, where the new object
    // stands. No frame runs first, so the collider must be in the world as soon as it is added.
    ASSERT_TRUE(game.physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, &ground);
}

}  // namespace
