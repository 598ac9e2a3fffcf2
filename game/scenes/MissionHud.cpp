#include "game/scenes/MissionHud.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "game/ads/TestAdOverlay.h"
#include "game/core/PrefKeys.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PlayerController.h"
#include "game/mission/UIManager.h"
#include "game/scenes/Palette.h"

namespace game {

using engine::Vec2;

namespace {

/// How far the edge marker keeps from the screen's sides (canvas units), and from the top, where the
/// task card and the countdown sit.
constexpr float kEdgeMargin = 70, kTopMargin = 150;
/// The marker floats this far above a target in view.
constexpr float kMarkerLift = 60;
/// The thumb clusters in the bottom corners (the flight buttons, three wide on the right, one on the
/// left, two high; the joystick fits the right one), widened by half the marker: the marker keeps
/// out of them so a finger on a control never hides it.
constexpr float kMarkerHalf = 48;
constexpr Vec2 kRightCluster{336 + kMarkerHalf, 256 + kMarkerHalf};
constexpr Vec2 kLeftCluster{116 + kMarkerHalf, 226 + kMarkerHalf};

/// Moves p out of a corner cluster (width and height measured from that bottom corner) by the
/// shorter way: up along the side, or inwards along the bottom.
Vec2 OutOfCorner(Vec2 p, Vec2 cluster, float cornerX, bool right) {
    const float inX = right ? p.x - (cornerX - cluster.x) : cluster.x - p.x;
    if (inX <= 0 || p.y >= cluster.y) return p;
    if (cluster.y - p.y <= inX) return {p.x, cluster.y};
    return {right ? cornerX - cluster.x : cluster.x, p.y};
}
/// The stars pop in one after another, then the rank bar fills.
constexpr float kStarDelay = 0.3f, kStarStep = 0.35f, kStarPop = 0.3f, kRankFillSeconds = 1.2f;
constexpr int kXpFactor = 124, kXpBase = 100;
constexpr engine::Color kStarDim{0.25f, 0.27f, 0.3f, 0.9f};

float EaseOutBack(float t) {
    const float u = t - 1;
    return 1 + u * u * (2.7f * u + 1.7f);
}

}  // namespace

std::string CountdownText(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string TaskLine(int index, int total, const std::string& words) {
    return fmt::format("Task {}/{}: {}", index + 1, total, words);
}

std::string TimerLine(const std::string& pattern, int seconds) {
    std::string out = pattern;
    const size_t at = out.find("{}");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(std::max(seconds, 0)));
    return out;
}

int StarsWon(bool starCollected, bool diedOnce) {
    return 1 + (starCollected ? 1 : 0) + (diedOnce ? 0 : 1);
}

int RankThreshold(int rank) {
    return rank <= 0 ? 0 : rank * kXpFactor + kXpBase;
}

void MissionHud::Start() {
    ui_ = engine().FindObjectOfType<UIManager>();
    manager_ = engine().FindObjectOfType<LevelManager>();
    for (engine::Transform* t = &transform(); t && !canvas_; t = t->parent())
        canvas_ = t->gameObject().GetComponent<engine::Canvas>();
}

void MissionHud::LateUpdate() {
    const Level* level = manager_ ? manager_->currlevel : nullptr;
    if (level != level_) {
        level_ = level;
        levelData_ = nullptr;
        shownTask_ = -2;
        if (level && levels)
            for (size_t i = 0; i < manager_->LevelList.size() && i < levels->size(); ++i)
                if (manager_->LevelList[i] == &level->gameObject()) levelData_ = &(*levels)[i];
    }
    if (level) {
        ShowCountdown(*level);
        ShowTask(*level);
        ShowMarker(*level);
    }
    ShowTimer();
    ShowResults(level);
}

void MissionHud::ShowCountdown(const Level& level) {
    if (!countdown) return;
    const int seconds = std::max(engine::RoundHalfEven(level.time), 0);
    // The level writes its own form into the same text when its second changes; the m:ss form wins.
    if (seconds == shownSeconds_ && countdown->text == shownCountdown_) return;
    shownSeconds_ = seconds;
    shownCountdown_ = CountdownText(seconds);
    countdown->text = shownCountdown_;
    const int warning = texts ? texts->warningSeconds : 20;
    countdown->color = seconds <= warning ? palette::Danger : palette::TextLight;
}

engine::GameObject* MissionHud::Target(const Level& level) const {
    const int active = level.activeTaskNo();
    if (active >= 0 && active < static_cast<int>(level.TaskList.size())) {
        engine::GameObject* task = level.TaskList[static_cast<size_t>(active)];
        if (task && task->activeInHierarchy()) return task;
    }
    engine::GameObject* destination = level.FinalDestinationPanel;
    return destination && destination->activeInHierarchy() ? destination : nullptr;
}

void MissionHud::ShowTask(const Level& level) {
    if (!taskLine || !texts) return;
    const int active = level.activeTaskNo();
    const engine::GameObject* target = Target(level);
    // -1: nothing to do yet; TotalNoTask: the destination.
    const int shown = !target ? -1 : target == level.FinalDestinationPanel ? level.TotalNoTask : active;
    if (shown == shownTask_) return;
    shownTask_ = shown;
    if (shown == level.TotalNoTask)
        taskLine->text = "Last leg: " + texts->destination;
    else if (shown >= 0 && levelData_ && shown < static_cast<int>(levelData_->tasks.size()))
        taskLine->text = TaskLine(shown, level.TotalNoTask, texts->TaskWords(levelData_->tasks[shown].kind));
    else
        taskLine->text = "Take off and follow the arrow";
}

void MissionHud::ShowTimer() {
    if (!ui_ || !timerLine || !texts || !ui_->istasktimerStart) return;
    const int seconds = static_cast<int>(std::ceil(std::max(ui_->taskTimeLeft(), 0.f)));
    if (seconds == shownTimer_) return;
    shownTimer_ = seconds;
    timerLine->text = TimerLine(texts->taskTimer, seconds);
    if (timerNote && timerNote->text != texts->taskTimerNote) timerNote->text = texts->taskTimerNote;
}

void MissionHud::ShowMarker(const Level& level) {
    if (!marker) return;
    engine::GameObject* target = Target(level);
    const PlayerController* player = ui_ ? ui_->player() : nullptr;
    if (!target || !camera || !canvas_ || !player || UIManager::gameComplete) {
        if (marker->activeSelf()) marker->SetActive(false);
        return;
    }
    if (!marker->activeSelf()) marker->SetActive(true);
    const engine::Vec3 world = target->transform().position();
    const Vec2 size = canvas_->CanvasRect().size();
    const engine::Vec3 s = camera->WorldToScreenPoint(world, size);
    Vec2 p(s.x, s.y);
    const Vec2 centre = size * 0.5f;
    // Banners take strips off the top and bottom the marker must keep out of.
    const BannerStrips strips = TestAdOverlay::shownStrips();
    const float top = size.y - kTopMargin - strips.top, bottom = kEdgeMargin + strips.bottom;
    const bool inView =
        s.z > 0 && p.x > kEdgeMargin && p.x < size.x - kEdgeMargin && p.y > bottom && p.y < top;
    float angle = 180;  // pointing down at the target
    if (inView) {
        p.y = std::min(p.y + kMarkerLift, top);
    } else {
        // Towards the target from the middle of the free area; behind the camera the projection
        // mirrors, so the direction flips.
        const Vec2 half(centre.x - kEdgeMargin, (top - bottom) * 0.5f);
        const Vec2 mid(centre.x, bottom + half.y);
        Vec2 d = p - mid;
        if (s.z <= 0) d = -d;
        if (glm::dot(d, d) < 1e-6f) d = Vec2(0, -1);
        const float t = std::min(std::abs(d.x) > 1e-4f ? half.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-4f ? half.y / std::abs(d.y) : 1e9f);
        p = mid + d * std::min(t, 1.f);
        angle = glm::degrees(std::atan2(-d.x, d.y));
    }
    p = OutOfCorner(OutOfCorner(p, kRightCluster, size.x, true), kLeftCluster, 0, false);
    if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->anchoredPosition = p;
    if (markerArrow) markerArrow->transform().SetLocalEulerAngles(engine::Vec3(0, 0, angle));
    const engine::PhysicsWorld* physics = engine().physics();
    const HelicopterController* flight = player->helicopter();
    const float settle =
        flight && physics ? flight->SettleHeight(-physics->gravity().y) : player->transform().position().y;
    ShowHeightHint(*target, player->transform().position(), settle, flight && flight->IsOnGround);
    if (!markerDistance) return;
    const int metres = static_cast<int>(std::lround(glm::length(world - player->transform().position())));
    if (metres == shownDistance_) return;
    shownDistance_ = metres;
    markerDistance->text = fmt::format("{} m", metres);
}

void MissionHud::ShowHeightHint(const engine::GameObject& target, const engine::Vec3& helicopter,
                                float settle, bool grounded) {
    if (!heightHint || !texts) return;
    // The zone is the target's trigger box, on it or a child. Looked up each frame, but only near the
    // target: a finished task may drop its zone while the task stays the target.
    const engine::BoxCollider* zoneBox = nullptr;
    const engine::Vec3 at = target.transform().position();
    if (glm::length(engine::Vec2(helicopter.x - at.x, helicopter.z - at.z)) <= texts->heightRange * 2) {
        hintBoxes_.clear();  // keeps its room between frames
        target.GetComponentsInChildren(hintBoxes_);
        for (const engine::BoxCollider* box : hintBoxes_)
            if (box->isTrigger) {
                zoneBox = box;
                break;
            }
    }
    int hint = 0;  // 0 none, 1 climb, 2 go lower, 3 hold
    if (zoneBox) {
        const engine::Transform& zone = zoneBox->transform();
        const engine::Vec3 centre = zone.TransformPoint(zoneBox->center);
        const engine::Vec3 reach = 0.5f * zoneBox->size * glm::abs(zone.lossyScale());
        const float low = centre.y - reach.y, high = centre.y + reach.y;
        const float across = glm::length(engine::Vec2(helicopter.x - centre.x, helicopter.z - centre.z));
        const bool overZone =
            std::abs(helicopter.x - centre.x) <= reach.x && std::abs(helicopter.z - centre.z) <= reach.z;
        // By where the present power takes it, not by the height now: the height answers the
        // throttle seconds late, so climbing until the helicopter is in the band overshoots it.
        // Passing into the band is enough (the zone takes over), so power that carries the
        // helicopter into it from where it is says hold, even if it would settle beyond. On the
        // ground beside the zone nothing moves it (forward is dropped there) until it takes off.
        if (across <= texts->heightRange) {
            if (grounded && !overZone)
                hint = 1;
            else if (helicopter.y < low)
                hint = settle < low ? 1 : 3;
            else if (helicopter.y > high)
                hint = settle > high ? 2 : 3;
            else
                hint = settle < low ? 1 : settle > high ? 2 : 3;
        }
    }
    if (hint == shownHint_) return;
    shownHint_ = hint;
    const std::string* words[] = {nullptr, &texts->goHigher, &texts->goLower, &texts->holdHere};
    heightHint->text = hint ? *words[hint] : std::string();
    heightHint->color = hint == 3 ? palette::Destination : palette::TextLight;
}

void MissionHud::ShowResults(const Level* level) {
    if (gameOver && reason && texts && !reasonShown_ && gameOver->activeInHierarchy()) {
        reasonShown_ = true;
        reason->text = level && level->time <= 0 ? texts->outOfTime : texts->crashed;
    }
    if (!levelComplete || !levelComplete->activeInHierarchy()) return;
    if (resultSeconds_ < 0) {
        resultSeconds_ = 0;
        starsWon_ = StarsWon(UIManager::isStarCollect, UIManager::isPlayerDieOnce);
        auto& prefs = engine().prefs();
        const int r = std::max(prefs.GetInt(keys::XPLevel, keys::DefaultXPLevel), 1);
        const int xp = prefs.GetInt(keys::LevelXps);
        const int earned = level ? level->levelXp : 0;
        const float need = static_cast<float>(RankThreshold(r));
        rankFrom_ = engine::Clamp01(static_cast<float>(xp - earned) / need);
        rankTo_ = engine::Clamp01(static_cast<float>(xp) / need);
        if (experience) experience->text = fmt::format("+{} XP", earned);
        if (rank) rank->text = fmt::format("Rank {}   {} / {} XP", r, xp, RankThreshold(r));
        for (int i = 0; i < 3; ++i)
            if (stars[i]) stars[i]->color = i < starsWon_ ? palette::StarGold : kStarDim;
    }
    resultSeconds_ += engine().time().unscaledDeltaTime;
    for (int i = 0; i < 3; ++i) {
        if (!stars[i]) continue;
        const float k =
            engine::Clamp01((resultSeconds_ - kStarDelay - kStarStep * static_cast<float>(i)) / kStarPop);
        const float scale = i < starsWon_ ? EaseOutBack(k) : 1.f;
        stars[i]->transform().SetLocalScale(engine::Vec3(scale, scale, 1));
    }
    if (rankFill) {
        const float k = engine::Clamp01((resultSeconds_ - kStarDelay - 3 * kStarStep) / kRankFillSeconds);
        rankFill->SetFillAmount(rankFrom_ + (rankTo_ - rankFrom_) * k * (2 - k));
    }
}

void MissionHud::Describe(engine::ClassBuilder<MissionHud>& c) {
    c.Field("countdown", &MissionHud::countdown)
        .Field("taskLine", &MissionHud::taskLine)
        .Field("timerLine", &MissionHud::timerLine)
        .Field("timerNote", &MissionHud::timerNote)
        .Field("marker", &MissionHud::marker)
        .Field("markerArrow", &MissionHud::markerArrow)
        .Field("markerDistance", &MissionHud::markerDistance)
        .Field("heightHint", &MissionHud::heightHint)
        .Field("gameOver", &MissionHud::gameOver)
        .Field("reason", &MissionHud::reason)
        .Field("levelComplete", &MissionHud::levelComplete)
        .Field("experience", &MissionHud::experience)
        .Field("rank", &MissionHud::rank)
        .Field("rankFill", &MissionHud::rankFill);
}

AIRLIFT_REGISTER(MissionHud);

}  // namespace game
