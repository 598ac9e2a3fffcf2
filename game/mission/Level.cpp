/*
 * Runs a level's countdown and switches its tasks on in turn. Update shows the remaining time,
 * subtracts the frame's delta and, once it reaches zero, schedules delayy, which asks the HUD for
 * the game over; UIManager::gameComplete stops all of this. AssignNextTask works apart from the
 * clock and moves only when called.
 */
#include "game/mission/Level.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/Log.h"
#include "game/mission/ScheduledOp.h"
#include "game/mission/Switch.h"
#include "game/mission/UIManager.h"

namespace game {

namespace {

/// The countdown's game over follows its expiry by this long.
constexpr float kTimeOutGameOverDelay = 2.f;
const ScheduledOp<Level> kDelayy{"delayy"};

}  // namespace

void Level::Start() {
    if (TimeText) TimeText->gameObject().SetActive(true);
    ui_manager = engine().FindObjectOfType<UIManager>();
}

void Level::Update() {
    if (UIManager::gameComplete) return;
    // The time is shown before it is reduced, so the first frame displays the full countdown.
    if (time > 0) {
        ShowTime();
        time -= engine().time().deltaTime;
    }
    if (time > 0) return;
    // Expired: the game over is scheduled again every frame until it marks the mission complete.
    if (!ui_manager) ui_manager = engine().FindObjectOfType<UIManager>();
    kDelayy.On(*this, kTimeOutGameOverDelay);
    if (!ui_manager) return;
    SetActive(ui_manager->crashedImg, false);
    SetActive(ui_manager->vehiclesBtn, false);
}

void Level::ShowTime() {
    // Halves round to the even number, so 2.5 shows 2 and 3.5 shows 4. The label is rewritten only
    // when the whole second changes, not every frame.
    const int seconds = engine::RoundHalfEven(time);
    if (!TimeText || seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    TimeText->text.clear();
    fmt::format_to(std::back_inserter(TimeText->text), "Time Left:{}", seconds);
}

void Level::AssignNextTask() {
    // The index starts at -1, so the first call gives task 0. With TotalNoTask at 3 the fourth
    // call reaches 3 and returns before DisableAllTask, which leaves task 2 as it was.
    ++localActiveTaskNo;
    if (localActiveTaskNo >= TotalNoTask) return;
    DisableAllTask();
    if (localActiveTaskNo >= static_cast<int>(TaskList.size()) || !TaskList[localActiveTaskNo]) {
        engine::Log().error("Level '{}': task {} of {} has no object", gameObject().name, localActiveTaskNo,
                            TotalNoTask);
        return;
    }
    TaskList[localActiveTaskNo]->SetActive(true);
}

void Level::DisableAllTask() {
    for (engine::GameObject* task : TaskList) SetActive(task, false);
}

void Level::delayy() {
    // Looks again in case neither Start nor Update has found a HUD so far.
    if (!ui_manager) ui_manager = engine().FindObjectOfType<UIManager>();
    if (ui_manager) ui_manager->GameOver();
}

void Level::Describe(engine::ClassBuilder<Level>& c) {
    using engine::FieldKind;
    c.Field("TimeText", &Level::TimeText)
        .Field("time", &Level::time)
        .Field("TotalNoTask", &Level::TotalNoTask)
        .Field("TaskList", &Level::TaskList)
        .Field("FinalDestinationPanel", &Level::FinalDestinationPanel)
        .Field("Soldier_IN", &Level::Soldier_IN)
        .Field("Soldier_Out", &Level::Soldier_Out)
        .Field("Camera_IstPoint", &Level::Camera_IstPoint)
        .Field("Camera_LastPoint", &Level::Camera_LastPoint)
        .Field("ArmyManAsset", &Level::ArmyManAsset)
        .Field("levelCash", &Level::levelCash)
        .Field("levelXp", &Level::levelXp)
        .Field("localActiveTaskNo", &Level::localActiveTaskNo, FieldKind::State)
        .Field("ui_manager", &Level::ui_manager, FieldKind::State)
        .Op("AssignNextTask", &Level::AssignNextTask)
        .Op("DisableAllTask", &Level::DisableAllTask)
        .Op("delayy", &Level::delayy);
}

AIRLIFT_REGISTER(Level);

}  // namespace game
