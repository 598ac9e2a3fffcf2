#pragma once
// The game-over screen: a result screen with nothing of its own.
#include "game/mission/BaseUI.h"

namespace game {

class GameOverUI : public engine::Behaviour<GameOverUI, BaseUI> {
    AIRLIFT_CLASS(GameOverUI)

  public:
    static void Describe(engine::ClassBuilder<GameOverUI>& c) { c.Base<BaseUI>(); }
};

}  // namespace game
