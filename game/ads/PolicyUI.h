#pragma once
// Opens the privacy-policy page of the publisher account chosen for the build.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

enum class Accounts : int {
    None = 0,
    Account1,
    Account2,
    Account3,
    Account4,
    Account5,
    Account6,
    Account7,
    Account8,
    Account9
};

class PolicyUI : public engine::Behaviour<PolicyUI> {
    AIRLIFT_CLASS(PolicyUI)

  public:
    Accounts accountName = Accounts::None;
    /// The policy page of accounts 1 to 9, in order (configuration).
    std::vector<std::string> policyPages;

    void PrivacyPolicyBtn();

    static void Describe(engine::ClassBuilder<PolicyUI>& c);
};

}  // namespace game
