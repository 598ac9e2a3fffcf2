#pragma once
// The real menu scene on the headless game, with a fresh store, run-wide statics at their start
// values and recording device services; buttons are pressed through their click bindings, as a
// click does.
#include <gtest/gtest.h>

#include <string>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/services/AppServices.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace game::test {

class MenuFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MenuFixture() {
        engine::RunState::ResetAll();
        previousWeb = engine::WebOpener::Install(&web);
        previousServices = engine::AppServices::Install(&services);
    }
    ~MenuFixture() override {
        engine::WebOpener::Install(previousWeb);
        engine::AppServices::Install(previousServices);
    }

    engine::Engine& eng() { return game.engine(); }
    engine::PreferenceStore& prefs() { return eng().prefs(); }

    /// Loads a scene and runs its first frame; the menu's arrival cover takes a second more. A daily
    /// bonus that comes up meanwhile is closed untaken, as a player in a hurry does, unless the test
    /// keeps it (keepDailyBonus).
    void Load(const std::string& scene) {
        game.Load(scene);
        if (scene != "MainMenu") return;
        Seconds(1.05);
        if (!keepDailyBonus) CloseDailyBonus();
    }
    /// Closes the daily-bonus panel with its close button when it is up.
    void CloseDailyBonus() {
        engine::GameObject* bonus = eng().Find("DailyBonus");
        if (!bonus || !bonus->activeInHierarchy()) return;
        std::string why;
        ASSERT_TRUE(eng().ui().Click(bonus->transform().Find("CloseBtn")->gameObject(), &why)) << why;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng().RunFrame(kFrame);
    }
    void Seconds(double s) { game.RunFor(s, kFrame); }

    engine::GameObject& Obj(const std::string& name) {
        engine::GameObject* obj = eng().FindIncludingInactive(name);
        if (!obj) throw std::runtime_error("no object '" + name + "'");
        return *obj;
    }
    bool Shown(const std::string& name) { return Obj(name).activeInHierarchy(); }
    engine::Button& ButtonOf(const std::string& name) { return *Obj(name).GetComponent<engine::Button>(); }
    /// Clicks the button of that name as a touch at its centre does (fails the test when it is
    /// hidden, disabled or covered).
    void Press(const std::string& name) {
        engine::GameObject* obj = eng().Find(name);
        ASSERT_NE(obj, nullptr) << "no shown '" << name << "'";
        std::string why;
        ASSERT_TRUE(eng().ui().Click(*obj, &why)) << "'" << name << "': " << why;
    }
    std::string TextOf(const std::string& name) {
        auto* t = Obj(name).GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    template <class T>
    T& Get() {
        T* c = eng().FindObjectOfType<T>(true);
        if (!c) throw std::runtime_error("no component of the wanted class");
        return *c;
    }

    bool keepDailyBonus = false;
    app::HeadlessGame game;
    engine::RecordingWebOpener web;
    engine::RecordingAppServices services;

  private:
    engine::WebOpener* previousWeb = nullptr;
    engine::AppServices* previousServices = nullptr;
};

}  // namespace game::test
