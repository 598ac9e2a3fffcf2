#pragma once
// The overlay that marks targets outside the view with an arrow at the screen edge. Game code adds
// and removes targets; the renderer draws the list. A target leaves the list by itself when it is
// switched off or destroyed, so the list never points at a dead object.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class OffscreenIndicator : public Behaviour<OffscreenIndicator> {
    AIRLIFT_CLASS(OffscreenIndicator)
  public:
    struct Indicator {
        GameObject* target;
        int style;
    };

    /// Marks target with the given style; a target already marked keeps its entry. Inactive targets
    /// are not marked.
    void AddIndicator(GameObject& target, int style);
    void RemoveIndicator(GameObject& target);
    bool HasIndicator(const GameObject& target) const;
    const std::vector<Indicator>& indicators() const { return indicators_; }

    void OnDestroy() override;

  private:
    std::vector<Indicator> indicators_;
};

/// Put on a marked target by the overlay: tells the overlays when the target goes away.
class IndicatorMark : public Behaviour<IndicatorMark> {
    AIRLIFT_CLASS(IndicatorMark)
  public:
    IndicatorMark() = default;
    /// A copied target starts unmarked.
    IndicatorMark(const IndicatorMark&) : Behaviour() {}

    void OnDisable() override;

  private:
    friend class OffscreenIndicator;
    std::vector<OffscreenIndicator*> overlays_;
};

}  // namespace engine
