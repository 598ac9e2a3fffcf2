/*
 * Fills in a popup and carries out its button presses. A SetPopUpDetails overload sets the
 * object's name, texts, picture and button layout; Start wires the two buttons to the callbacks.
 * The object's name is the only link between the two halves: the callbacks read it to decide what
 * a press means, so renaming the object later changes what its buttons do. Widgets missing from
 * the scene data are skipped.
 */
#include "game/ads/DialogBox.h"

#include "engine/render/TextureLibrary.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdsConsent.h"

namespace game {

namespace {

constexpr float kAutoDestroySeconds = 2;
constexpr float kSpreadButtonX = 150;

void SetX(engine::Component* widget, float x) {
    if (!widget) return;
    if (auto* rect = widget->gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
}

void SetCaption(engine::Button* button, std::string caption) {
    if (!button) return;
    if (auto* text = button->gameObject().GetComponentInChildren<engine::Text>(true))
        text->text = std::move(caption);
}

void Show(engine::Component* widget, bool on) {
    if (widget) widget->gameObject().SetActive(on);
}

}  // namespace

void DialogBox::Start() {
    // The callbacks are bound by class and operation name, so these strings must match the names
    // registered in Describe.
    if (positiveButton) positiveButton->onClick.emplace_back(&gameObject(), "DialogBox", "PositiveCallback");
    if (negativeButton) negativeButton->onClick.emplace_back(&gameObject(), "DialogBox", "NegativeCallback");
    // The timed removal stores no answer: a consent popup that runs out after 2 seconds leaves its
    // earlier answer, or none, as it was.
    if (autoDestroy) engine().Destroy(&gameObject(), kAutoDestroySeconds);
}

void DialogBox::SetImage(const std::string& image) {
    if (!image.empty() && displayImage) {
        Show(displayImage, true);
        displayImage->sprite = image;
        const engine::TextureImage* picture = engine::TextureLibrary::Get().Find(image);
        auto* rect = displayImage->gameObject().GetComponent<engine::RectTransform>();
        // Sizes the picture's rectangle to the texture's own pixels. When the texture is not
        // found, the sprite name is still set but the rectangle keeps its size.
        if (picture && rect) rect->sizeDelta = engine::Vec2(picture->width, picture->height);
        return;
    }
    // Without a picture the texts move to x = 0, with the positive button to the right at 150 and
    // the negative one to the left at -150. With a picture, the positions from the scene stay.
    Show(displayImage, false);
    SetX(instructionText, 0);
    SetX(headingText, 0);
    SetX(positiveButton, kSpreadButtonX);
    SetX(negativeButton, -kSpreadButtonX);
}

void DialogBox::SetPopUpDetails(std::string name, std::string heading, std::string positiveCaption,
                                std::string negativeCaption, std::string instruction, std::string image,
                                std::string bottomLine) {
    gameObject().name = std::move(name);
    if (headingText) headingText->text = std::move(heading);
    SetImage(image);
    if (instructionText) instructionText->text = std::move(instruction);
    // The flag from the scene data decides, not the text: with hasBottomLine false the bottomLine
    // argument is dropped and the widget hidden.
    if (hasBottomLine) {
        if (bottomLineText) bottomLineText->text = std::move(bottomLine);
    } else {
        Show(bottomLineText, false);
    }
    SetCaption(positiveButton, std::move(positiveCaption));
    SetCaption(negativeButton, std::move(negativeCaption));
}

void DialogBox::SetPopUpDetails(std::string name, std::string heading, std::string positiveCaption,
                                std::string instruction, std::string image) {
    gameObject().name = std::move(name);
    if (headingText) headingText->text = std::move(heading);
    if (instructionText) instructionText->text = std::move(instruction);
    SetImage(image);
    Show(negativeButton, false);
    // Must follow SetImage, which puts this button at x = 150 when the image name is empty;
    // centring it earlier would be undone.
    SetX(positiveButton, 0);
    SetCaption(positiveButton, std::move(positiveCaption));
}

void DialogBox::SetPopUpDetails(std::string name, std::string heading, std::string positiveCaption,
                                std::string image) {
    gameObject().name = std::move(name);
    if (headingText) headingText->text = std::move(heading);
    SetImage(image);
    Show(instructionText, false);
    Show(negativeButton, false);
    // Centred after SetImage for the same reason as in the overload with instruction text.
    SetX(positiveButton, 0);
    SetCaption(positiveButton, std::move(positiveCaption));
}

void DialogBox::PositiveCallback() {
    const std::string& name = gameObject().name;
    if (name == "RateUsPopUp") {
        if (!storePage.empty()) engine::OpenURL(storePage);
        // The click is remembered even when no store page is configured, so the flag means the
        // button was pressed, not that a page opened.
        engine().prefs().SetString("RateUsClicked", "true");
    } else {
        // Any name may arrive here, since Record ignores those that are not consent popups; such a
        // popup just closes.
        AdsConsent::Record(name, true);
    }
    Close();
}

void DialogBox::NegativeCallback() {
    // Refusing "RateUsPopUp" stores nothing, as Record does not know that name.
    AdsConsent::Record(gameObject().name, false);
    Close();
}

void DialogBox::Close() {
    engine().Destroy(&gameObject());
}

void DialogBox::Describe(engine::ClassBuilder<DialogBox>& c) {
    c.Field("headingText", &DialogBox::headingText)
        .Field("instructionText", &DialogBox::instructionText)
        .Field("displayImage", &DialogBox::displayImage)
        .Field("positiveButton", &DialogBox::positiveButton)
        .Field("negativeButton", &DialogBox::negativeButton)
        .Field("bottomLineText", &DialogBox::bottomLineText)
        .Field("autoDestroy", &DialogBox::autoDestroy)
        .Field("hasBottomLine", &DialogBox::hasBottomLine)
        .Field("storePage", &DialogBox::storePage)
        .Op("PositiveCallback", &DialogBox::PositiveCallback)
        .Op("NegativeCallback", &DialogBox::NegativeCallback);
}

AIRLIFT_REGISTER(DialogBox);

}  // namespace game
