/*
 * Ties each overlay's target list to a mark component on the target. Adding a target records the
 * overlay in the target's IndicatorMark, made on first use, and disabling that mark takes the
 * target out of each overlay it lists.
 */
#include "engine/ui/OffscreenIndicator.h"

#include <algorithm>

namespace engine {

void OffscreenIndicator::AddIndicator(GameObject& target, int style) {
    if (HasIndicator(target) || !target.activeInHierarchy() || target.destroyed()) return;
    auto* mark = target.GetComponent<IndicatorMark>();
    if (!mark) mark = &target.AddComponent<IndicatorMark>();
    // RemoveIndicator leaves the overlay in the mark, so a target that is added again may already
    // list it.
    if (std::find(mark->overlays_.begin(), mark->overlays_.end(), this) == mark->overlays_.end())
        mark->overlays_.push_back(this);
    indicators_.push_back({&target, style});
}

void OffscreenIndicator::RemoveIndicator(GameObject& target) {
    indicators_.erase(std::remove_if(indicators_.begin(), indicators_.end(),
                                     [&](const Indicator& i) { return i.target == &target; }),
                      indicators_.end());
}

bool OffscreenIndicator::HasIndicator(const GameObject& target) const {
    return std::any_of(indicators_.begin(), indicators_.end(),
                       [&](const Indicator& i) { return i.target == &target; });
}

void OffscreenIndicator::OnDestroy() {
    for (const Indicator& i : indicators_) {
        if (auto* mark = i.target->GetComponent<IndicatorMark>()) {
            auto& o = mark->overlays_;
            o.erase(std::remove(o.begin(), o.end(), this), o.end());
        }
    }
    indicators_.clear();
}

void IndicatorMark::OnDisable() {
    // RemoveIndicator edits only the overlay's own list, so overlays_ does not change under this
    // loop.
    for (OffscreenIndicator* overlay : overlays_) overlay->RemoveIndicator(gameObject());
    overlays_.clear();
}

AIRLIFT_REGISTER(OffscreenIndicator);
AIRLIFT_REGISTER(IndicatorMark);

}  // namespace engine
