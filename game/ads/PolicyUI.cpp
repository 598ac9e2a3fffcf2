/*
 * Opens one configured web page, picked by the account number, when the button handler runs.
 */
#include "game/ads/PolicyUI.h"

#include "engine/services/WebOpener.h"

namespace game {

void PolicyUI::PrivacyPolicyBtn() {
    const int account = static_cast<int>(accountName);
    if (account < 1 || account > 9) return;
    // Accounts count from 1 and the list from 0: Account3 opens policyPages[2]. A short list or an
    // empty entry opens nothing.
    const size_t index = static_cast<size_t>(account - 1);
    if (index < policyPages.size() && !policyPages[index].empty()) engine::OpenURL(policyPages[index]);
}

void PolicyUI::Describe(engine::ClassBuilder<PolicyUI>& c) {
    c.Field("policyPages", &PolicyUI::policyPages).Op("PrivacyPolicyBtn", &PolicyUI::PrivacyPolicyBtn);
}

AIRLIFT_REGISTER(PolicyUI);

}  // namespace game
