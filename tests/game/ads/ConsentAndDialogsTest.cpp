// The consent flow against the scripted consent SDK, the dialog box's name-driven buttons and
// layouts, and the policy button.
#include <gtest/gtest.h>

#include "engine/ads/CallbackQueue.h"
#include "engine/ads/ScriptedAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsConsent.h"
#include "game/ads/DialogBox.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/PolicyUI.h"

namespace {

using namespace game;
using engine::ads::ConsentStatus;
using engine::ads::FormError;

// Puts the scripted consent SDK and a recording web opener in the global slots the game code
// reaches them through, so a test plays the SDK's side by hand: set a status, call the stored
// callback, then Deliver. Preferences live in memory, so no stored answer carries over between
// tests.
class ConsentFixture : public ::testing::Test {
  protected:
    ConsentFixture() {
        engine::RunState::ResetAll();
        // The queue is shared by the whole process; a callback left in it would otherwise run at
        // this test's first Deliver.
        engine::ads::CallbackQueue::Main().Drain();
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        engine::ads::ConsentSdk::Install(&consent);
        previousOpener = engine::WebOpener::Install(&opener);
    }
    ~ConsentFixture() override {
        // The destructor body runs before the members are destroyed, so both global slots let go
        // of consent and opener while these still exist.
        engine::ads::ConsentSdk::Install(nullptr);
        engine::WebOpener::Install(previousOpener);
        engine::ads::CallbackQueue::Main().Drain();
        engine::RunState::ResetAll();
    }
    /// Delivers what the SDK answered (the run's ads manager does this each frame in the game).
    void Deliver() { engine::ads::CallbackQueue::Main().Drain(); }

    engine::Engine eng;
    engine::ads::ScriptedConsentSdk consent;
    engine::RecordingWebOpener opener;
    engine::WebOpener* previousOpener = nullptr;
};

using GDPRScriptTest = ConsentFixture;

// Walks one full round: update request, form load, show, dismissal, second load. The second load
// must not lead to a second show, because by then the status is Obtained.
TEST_F(GDPRScriptTest, TheFormShowsWhileConsentIsRequiredAndTheAnswerReachesTheAdRequests) {
    auto& script = eng.CreateObject("GDPR").AddComponent<GDPRScript>();
    // Must be set before the first frame, since that frame sends the update request that carries
    // the id.
    script.testDeviceHashedId = "0123456789ABCDEF0123456789ABCDEF";
    eng.RunFrame(1.0 / 60.0);
    ASSERT_EQ(consent.updates.size(), 1u);
    EXPECT_FALSE(consent.updates[0].tagForUnderAgeOfConsent);
    EXPECT_EQ(consent.updates[0].debugSettings.geography, engine::ads::DebugGeography::EEA);
    EXPECT_EQ(consent.updates[0].debugSettings.testDeviceHashedIds,
              std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});

    // The callback hands over only an optional error, so the status has to be in place on the SDK
    // before the answer is delivered.
    consent.status = ConsentStatus::Required;
    consent.updateDone(std::nullopt);
    Deliver();
    ASSERT_EQ(consent.formLoads, 1);
    consent.loadDone(consent.MakeForm(), std::nullopt);
    Deliver();
    EXPECT_EQ(consent.formShows, 1);
    EXPECT_FALSE(AdsConsent::Obtained());

    consent.status = ConsentStatus::Obtained;  // the player agreed
    consent.dismissed(std::nullopt);
    Deliver();
    EXPECT_TRUE(AdsConsent::Obtained());
    ASSERT_EQ(consent.formLoads, 2) << "the form is loaded again after a dismissal";
    consent.loadDone(consent.MakeForm(), std::nullopt);
    Deliver();
    EXPECT_EQ(consent.formShows, 1) << "shown again only while consent is still required";
}

// In the first row a form is available, so its zero loads come from the error alone; in the second
// the update succeeds and only the missing form stops the flow. The third gets as far as one load
// and shows nothing.
TEST_F(GDPRScriptTest, AnyErrorEndsTheFlowAndNoFormMeansNoLoad) {
    const struct {
        const char* name;
        bool updateFails, formAvailable, loadFails;
        int loads, shows;
    } cases[] = {
        {"update fails", true, true, false, 0, 0},
        {"no form", false, false, false, 0, 0},
        {"load fails", false, true, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so the pointer installed by the fixture stays valid while the
        // counters and stored callbacks start afresh for each row.
        consent = engine::ads::ScriptedConsentSdk();
        consent.status = ConsentStatus::Required;
        consent.formAvailable = c.formAvailable;
        auto& script = eng.CreateObject("GDPR").AddComponent<GDPRScript>();
        eng.RunFrame(1.0 / 60.0);
        consent.updateDone(c.updateFails ? std::optional<FormError>(FormError{1, "offline"}) : std::nullopt);
        Deliver();
        // Set only once the script has asked for a load, which the first two rows never do.
        if (consent.loadDone)
            consent.loadDone(nullptr,
                             c.loadFails ? std::optional<FormError>(FormError{2, "bad"}) : std::nullopt);
        Deliver();
        EXPECT_EQ(consent.formLoads, c.loads);
        EXPECT_EQ(consent.formShows, c.shows);
        // The script has to be gone before the next row, or two of them would share the one
        // scripted SDK.
        eng.Destroy(&script.gameObject());
        eng.RunFrame(1.0 / 60.0);
    }
}

// The SDK still holds the callback of a destroyed script. Status Required with the default form
// availability makes a living script load a form, as in the first test, so zero loads shows that
// the late answer was ignored.
TEST_F(GDPRScriptTest, AnAnswerArrivingAfterTheScriptWentIsDropped) {
    auto& script = eng.CreateObject("GDPR").AddComponent<GDPRScript>();
    eng.RunFrame(1.0 / 60.0);
    eng.Destroy(&script.gameObject());
    eng.RunFrame(1.0 / 60.0);
    consent.status = ConsentStatus::Required;
    consent.updateDone(std::nullopt);
    Deliver();
    EXPECT_EQ(consent.formLoads, 0);
}

class DialogBoxTest : public ConsentFixture {
  protected:
    // Wires a complete popup by hand and runs a frame so that it has started. Each widget begins
    // at (40, 25), which no layout uses for x, so a test can see that x was set and that y was
    // left alone.
    DialogBox& MakePopup(const std::string& name) {
        engine::GameObject& obj = eng.CreateObject(name);
        obj.AddComponent<engine::RectTransform>();
        auto& box = obj.AddComponent<DialogBox>();
        auto widget = [&](const char* n) -> engine::GameObject& {
            engine::GameObject& w = eng.CreateObject(n, &obj);
            w.AddComponent<engine::RectTransform>().anchoredPosition = {40, 25};
            return w;
        };
        box.headingText = &widget("Heading").AddComponent<engine::Text>();
        box.instructionText = &widget("Instruction").AddComponent<engine::Text>();
        box.displayImage = &widget("Picture").AddComponent<engine::Image>();
        box.bottomLineText = &widget("Bottom").AddComponent<engine::Text>();
        // Goes through pointers to the two fields, so the same body creates each button and stores
        // it in the box.
        for (engine::Button** b : {&box.positiveButton, &box.negativeButton}) {
            engine::GameObject& button = widget("Button");
            *b = &button.AddComponent<engine::Button>();
            eng.CreateObject("Caption", &button).AddComponent<engine::Text>();
        }
        box.storePage = "https://store.example.invalid/app?id=game";
        eng.RunFrame(1.0 / 60.0);
        return box;
    }
    static engine::Vec2 At(engine::Component* c) {
        return c->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    static std::string Caption(engine::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::Text>(true)->text;
    }
    // Runs a frame first, because a destroyed object is removed during the frame. The search
    // covers inactive objects too, so a popup that was merely hidden does not count as gone.
    bool Gone(const std::string& name) {
        eng.RunFrame(1.0 / 60.0);
        return eng.FindIncludingInactive(name) == nullptr;
    }
};

// The call also renames the object, which matters because the name later decides what the buttons
// do. With two buttons, x goes from 40 to 150 and -150, while the texts are centred at 0.
TEST_F(DialogBoxTest, TheFullFormWithoutAPictureSpreadsTheButtonsAndKeepsTheirHeight) {
    DialogBox& box = MakePopup("Popup");
    box.SetPopUpDetails("RateUsPopUp", "Enjoying it?", "Rate", "Later", "Tell the others", "", "thanks");
    EXPECT_EQ(box.gameObject().name, "RateUsPopUp");
    EXPECT_EQ(box.headingText->text, "Enjoying it?");
    EXPECT_FALSE(box.displayImage->gameObject().activeSelf());
    EXPECT_EQ(At(box.positiveButton), engine::Vec2(150, 25));
    EXPECT_EQ(At(box.negativeButton), engine::Vec2(-150, 25));
    EXPECT_EQ(At(box.headingText), engine::Vec2(0, 25));
    EXPECT_EQ(At(box.instructionText), engine::Vec2(0, 25));
    EXPECT_FALSE(box.bottomLineText->gameObject().activeSelf()) << "no bottom line unless hasBottomLine";
    EXPECT_EQ(Caption(box.positiveButton), "Rate");
    EXPECT_EQ(Caption(box.negativeButton), "Later");

    // The same box is laid out again with the short form, so nothing of the earlier layout may
    // linger: the positive button moves from 150 back to 0 now that it stands alone.
    box.SetPopUpDetails("Notice", "Heads up", "OK", "");
    EXPECT_FALSE(box.negativeButton->gameObject().activeSelf());
    EXPECT_FALSE(box.instructionText->gameObject().activeSelf());
    EXPECT_EQ(At(box.positiveButton), engine::Vec2(0, 25));
}

TEST_F(DialogBoxTest, RateUsOpensTheStorePageAndRemembersTheClick) {
    DialogBox& box = MakePopup("RateUsPopUp");
    box.PositiveCallback();
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://store.example.invalid/app?id=game"});
    // The click is stored as the text "true", not as a number like the consent answers.
    EXPECT_EQ(eng.prefs().GetString("RateUsClicked"), "true");
    EXPECT_TRUE(Gone("RateUsPopUp"));
}

// Each name is answered twice, so the stored 0 must be overwritten by 1. The default of -1 tells a
// refusal from an answer that was never stored.
TEST_F(DialogBoxTest, TheConsentPopupsCloseOnEitherButtonAndStoreThePlayersAnswer) {
    for (const char* name : {"AgePopUp", "Consent", "IPPermission"}) {
        SCOPED_TRACE(name);
        MakePopup(name).NegativeCallback();
        EXPECT_TRUE(Gone(name));
        EXPECT_EQ(eng.prefs().GetInt(std::string("ConsentAnswer_") + name, -1), 0);
        MakePopup(name).PositiveCallback();
        EXPECT_TRUE(Gone(name));
        EXPECT_EQ(eng.prefs().GetInt(std::string("ConsentAnswer_") + name, -1), 1);
    }
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_FALSE(eng.prefs().HasKey("RateUsClicked"));
    EXPECT_TRUE(AdsConsent::Obtained()) << "every consent popup accepted";
    // Refused on purpose: had this answer counted as consent, Obtained would no longer hold.
    MakePopup("Other").NegativeCallback();
    EXPECT_TRUE(Gone("Other"));
    EXPECT_TRUE(AdsConsent::Obtained()) << "a popup of another name stores nothing";
}

// 119 frames of 1/60 s make about 1.98 s, just short of the limit; three more make about 2.03 s,
// just past it. The box has no texts or buttons wired, so the timeout must work without them.
TEST_F(DialogBoxTest, AnAutoDestroyingPopupGoesTwoSecondsAfterItStarts) {
    engine::GameObject& obj = eng.CreateObject("Toast");
    obj.AddComponent<DialogBox>().autoDestroy = true;
    for (int i = 0; i < 119; ++i) eng.RunFrame(1.0 / 60.0);
    EXPECT_NE(eng.FindIncludingInactive("Toast"), nullptr);
    for (int i = 0; i < 3; ++i) eng.RunFrame(1.0 / 60.0);
    EXPECT_EQ(eng.FindIncludingInactive("Toast"), nullptr);
}

using PolicyUITest = ConsentFixture;

// Three presses, one recorded page: the untouched account and the value 12, beyond the nine pages,
// open nothing, while Account3 opens p3, the entry at index 2.
TEST_F(PolicyUITest, EachAccountOpensItsOwnPageAndNoneOpensNothing) {
    auto& policy = eng.CreateObject("Policy").AddComponent<PolicyUI>();
    for (int i = 1; i <= 9; ++i)
        policy.policyPages.push_back("https://p" + std::to_string(i) + ".example.invalid");
    policy.PrivacyPolicyBtn();
    policy.accountName = Accounts::Account3;
    policy.PrivacyPolicyBtn();
    policy.accountName = static_cast<Accounts>(12);
    policy.PrivacyPolicyBtn();
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://p3.example.invalid"});
}

}  // namespace
