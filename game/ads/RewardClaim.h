#pragma once
// Which screen asked for the rewarded video now playing. Completion events carry nothing and every
// subscribed screen hears every completion, so a screen marks itself before asking and pays only when
// it is still the one that asked; paying ends the claim. A screen that goes away withdraws its claim.
namespace game {

class RewardClaim {
  public:
    /// `asker` asked for a video; an earlier claim by another screen is replaced.
    static void Begin(const void* asker) { current_ = asker; }
    /// True once for the screen that asked: the claim ends here.
    static bool Take(const void* asker) {
        if (!asker || current_ != asker) return false;
        current_ = nullptr;
        return true;
    }
    static void Withdraw(const void* asker) {
        if (current_ == asker) current_ = nullptr;
    }
    static const void* current() { return current_; }

  private:
    static inline const void* current_ = nullptr;
};

}  // namespace game
