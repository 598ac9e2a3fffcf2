/*
 * Copies the mission HUD's wording from a JSON file into one HudTexts. Task texts are looked up
 * under the same zone names the level file uses, while cut-scene captions are taken under whatever
 * shot names the file lists.
 */
#include "game/data/HudData.h"

#include "engine/data/DataReader.h"

namespace game {

HudTexts LoadHudTexts(const std::filesystem::path& file) {
    const engine::DataReader doc = engine::DataReader::Load(file);
    HudTexts t;
    const engine::DataReader tasks = doc.Object("tasks");
    constexpr TaskKind kinds[] = {TaskKind::Paint, TaskKind::Boarding, TaskKind::Lifter,
                                  TaskKind::Oil,   TaskKind::Washing,  TaskKind::Circle};
    for (TaskKind kind : kinds) {
        const std::string name(TaskZoneName(kind));
        // The enum value is the index, so a new kind needs a slot in tasks as well as a place in
        // the list above.
        t.tasks[static_cast<size_t>(kind)] = tasks.String(name.c_str());
    }
    t.destination = doc.String("destination");
    t.taskTimer = doc.String("taskTimer");
    if (t.taskTimer.find("{}") == std::string::npos) doc.Fail("taskTimer needs a {} for the seconds");
    t.taskTimerNote = doc.String("taskTimerNote");
    t.outOfTime = doc.String("outOfTime");
    t.crashed = doc.String("crashed");
    t.warningSeconds = doc.Int("warningSeconds", 0, 600);
    const engine::DataReader hint = doc.Object("heightHint");
    t.heightRange = hint.Float("range", 0, 1000);
    t.goHigher = hint.String("higher");
    t.goLower = hint.String("lower");
    t.holdHere = hint.String("hold");
    const engine::DataReader shots = doc.Object("cutScene");
    // The raw JSON supplies only the names; each text still goes through String, like the other
    // fields.
    for (const auto& [name, value] : shots.json().items()) {
        (void)value;
        t.cutScene.emplace_back(name, shots.String(name.c_str()));
    }
    return t;
}

}  // namespace game
