#pragma once
// The player's rank display: stored experience turns into a rank-up, one per showing, after a one
// second flourish; the bar shows the progress toward the next rank. The threshold to leave rank r is
// r x xpFactor + 100.
#include "engine/core/Engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class XPs : public engine::Behaviour<XPs> {
    AIRLIFT_CLASS(XPs)

  public:
    // Scene data.
    engine::GameObject* countParticle = nullptr;
    engine::Text* noText = nullptr;
    engine::Image* progressFiller = nullptr;
    int xpFactor = 124;

    /// The stored rank ("XPLevel", 1 when absent), shown as it is read.
    int LevelNo();
    void SetLevelNo(int rank);
    /// "LevelXps": experience within the current rank.
    int LevelXP() const;
    void SetLevelXP(int xp) const;

    /// Adds value to "LevelXps" and runs the flourish, which may rank up once.
    void UpdateXps(int value);
    /// Experience needed to leave rank: rank x xpFactor + 100, 0 below rank 1.
    int getXP(int rank) const;
    /// Experience earned since rank 1.
    int getCumulativeXp() const;

    void Start() override;

    static void Describe(engine::ClassBuilder<XPs>& c);

  private:
    engine::Routine UpdateXpAnimation();
    void ShowRank(int rank);
    void ShowProgress(int rank);

    int _number = 1;
};

}  // namespace game
