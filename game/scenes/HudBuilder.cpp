/*
 * Builds the mission's interface from code: the play panel, the popups, the result, pause and
 * loading screens, the cut-scene bars and the fader. BuildHud makes the canvas and passes one Hud
 * record through the helpers, each adding its objects to the scene and storing pointers to what
 * must be reached later. The call order matters twice: a helper may use a field an earlier one
 * filled, and sibling order under the canvas decides what draws on top. Buttons are wired by text,
 * as a target object, a component name and an operation name. Most popups and screens are built
 * whole and then left switched off.
 */
#include "game/scenes/HudBuilder.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/flight/FlightJoystick.h"
#include "game/scenes/ChooserLook.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/UiMotion.h"

namespace game {

using engine::Vec2;
using ui::Box;

namespace {

// Names of the components that receive button events, kRig on the object passed in as rig and
// kScreen on the screens. They travel as text, so the compiler cannot catch a spelling that no
// longer matches the component.
constexpr const char* kRig = "FollowTargetCamera";
constexpr const char* kScreen = "BaseUI";
/// Flight controls: about 9.5 mm across on a phone of 70 mm screen height, where 720 units span it.
constexpr float kThumb = 100;
/// Gap between the controls and from the screen's edges.
constexpr float kGap = 10, kEdge = 16;
// Pitch of the top row: the pause button, the controls button and the clock take their offsets
// from it. The task card and the clock repeat 84 as their own height, so change those with it to
// keep the row even.
constexpr float kTopIcon = 84;
constexpr Vec2 kScreenButton{180, 64};
/// Result and pause screens: a card in the middle of a dimmed view.
constexpr Vec2 kScreenCard{820, 540};
/// The level-complete card's drop below the middle, and the lucky level's strip over it: together
/// with the no-video notice under the card they fit the 720 units of height.
constexpr float kCompleteDrop = -16;
constexpr Vec2 kLuckyStrip{kScreenCard.x, 64};
constexpr float kLuckyGap = 10;
/// The fader draws over everything, the HUD included.
constexpr int kFaderOrder = 100;

// Returns the object it was given, so a call can wrap a builder and its result can go straight
// into a Hud field. Children may still be added afterwards, as the step hint's label is.
engine::GameObject& Hidden(engine::GameObject& obj) {
    obj.SetActive(false);
    return obj;
}

/// A screen: a dimming layer over what is under it, a card and a title, switched off. A screen shown
/// while the main camera is off gets an opaque tinted backdrop instead of the black the view leaves.
engine::GameObject& Screen(engine::Scene& scene, engine::GameObject& canvas, const char* name,
                           const char* title, bool backdrop = false, float y = 0) {
    engine::Image& dim = ui::Dim(scene, canvas, name);
    engine::GameObject& screen = dim.gameObject();
    // Follows the layer directly beneath the card. Without a backdrop that is the dimming layer;
    // with one, the dimming layer is covered by the backdrop and the backdrop by the card, so the
    // links form a chain in drawing order.
    engine::Image* under = &dim;  // what the card hides
    if (backdrop) {
        engine::Image& back = ui::Panel(scene, screen, "Backdrop", Box{ui::kFill}, palette::PauseBackdrop);
        back.raycastTarget = false;
        dim.coveredBy = &back;
        under = &back;
        // A soft light behind the card, so the backdrop reads as a lit room rather than a flat fill.
        engine::Image& glow = ui::Panel(scene, screen, "Glow", Box{ui::kCentre, {0, 40}, {1500, 900}},
                                        palette::PauseGlow, "UIShadow");
        // Sliced drawing keeps the sprite's borders in shape while its middle stretches to the
        // 1500 by 900 box. The glow is larger than the card, so its edge shows around it, and it
        // stays out of the coveredBy chain because it hides nothing completely.
        glow.type = engine::ImageType::Sliced;
        glow.border = engine::Vec4(420);
        glow.raycastTarget = false;
    }
    under->coveredBy = &ui::Card(scene, screen, "Card", Box{ui::kCentre, {0, y}, kScreenCard}, palette::Card);
    // The title follows the card's shift y. With y = 0 the card's top edge is at 270 and the
    // title's box ends at 212 + 38 = 250, which leaves 20 units above it.
    ui::Title(scene, screen, "Title", Box{ui::kCentre, {0, y + 212}, {560, 76}}, title, 54, palette::Accent);
    return Hidden(screen);
}

// Places a fixed-size button relative to the middle of the screen, not of the card, so a caller
// that moved the card must add the same shift to y. The click goes to a component on the screen
// object itself, found by the name in component.
engine::GameObject& ScreenButton(engine::Scene& scene, engine::GameObject& screen, const char* name, float x,
                                 float y, const char* caption, const char* component, const char* op,
                                 const engine::Color& face = palette::ButtonSecondary) {
    engine::Button& b =
        ui::Button(scene, screen, name, Box{ui::kCentre, {x, y}, kScreenButton}, caption, face);
    ui::OnClick(b, screen, component, op);
    return b.gameObject();
}

// A button that acts for as long as it is held: it sends down to the rig's camera component on
// press and up on release. The two operations belong together, so a new control needs both. The
// name arrives as a plain C string and must end in a zero.
engine::GameObject& HoldButton(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& rig,
                               const char* name, const ui::Anchor& anchor, Vec2 at, const char* icon,
                               float turn, const char* down, const char* up) {
    engine::Button& b = ui::IconButton(scene, parent, name, Box{anchor, at, Vec2(kThumb)}, icon, turn);
    ui::OnHold(b, rig, kRig, down, up);
    return b.gameObject();
}

// Lays out the top row from both corners inwards. Positions are box centres, hence the halves: y =
// -(16 + 42) = -58 puts the upper edge 16 units below the panel's top. From the right come pause,
// controls and clock, centred at -58, -152 and -289, with gaps of 10 between their edges.
void TopBar(engine::Scene& scene, Hud& hud) {
    engine::GameObject& panel = *hud.playPanel;
    const float y = -(kEdge + kTopIcon / 2);
    engine::Image& task =
        ui::Card(scene, panel, "TaskCard", Box{ui::kTopLeft, {kEdge + 240, y}, {480, 84}}, palette::Panel);
    hud.taskCountText =
        &ui::Label(scene, task.gameObject(), "TaskCount", Box{ui::kCentre, {0, 0}, {452, 76}}, "Tasks", 27);
    hud.taskCountText->bold = true;
    hud.taskCountText->alignment = engine::TextAnchor::MiddleLeft;

    engine::Button& pause = ui::IconButton(scene, panel, std::string(names::buttons::PauseBtn),
                                           Box{ui::kTopRight, {-(kEdge + kTopIcon / 2), y}, Vec2(kTopIcon)},
                                           "IconPause", 0, palette::Panel);
    ui::OnClick(pause, *hud.canvas, "UIManager", "GamePause");
    hud.pauseButton = &pause.gameObject();
    // Gets no click handler here, because one of its targets is the pause screen, which does not
    // exist until ResultScreens has run. BuildHud wires it after that.
    hud.vehiclesButton =
        &ui::IconButton(scene, panel, "VehiclesBtn",
                        Box{ui::kTopRight, {-(kEdge + kTopIcon * 1.5f + kGap), y}, Vec2(kTopIcon)},
                        "IconSliders", 0, palette::Panel)
             .gameObject();
    engine::Image& clock =
        ui::Card(scene, panel, "Countdown",
                 Box{ui::kTopRight, {-(kEdge + kTopIcon * 2 + kGap * 2 + 85), y}, {170, 84}}, palette::Panel);
    hud.timeText = &ui::Title(scene, clock.gameObject(), "TimeText", Box{ui::kCentre, {0, 0}, {156, 76}},
                              "Time Left:", 46);
}

// Builds the panel's task displays and leaves them switched off, each with a pointer in hud to
// show it by. Several share the strip just under the top bar: the timer card spans 102 to 218
// units below the top edge and both bars 112 to 138, so showing them together makes them overlap.
void TaskPanels(engine::Scene& scene, Hud& hud) {
    engine::GameObject& panel = *hud.playPanel;
    engine::GameObject& timer =
        ui::Card(scene, panel, "TaskTimerPanel", Box{ui::kTop, {0, -160}, {640, 116}}, palette::Panel)
            .gameObject();
    hud.taskTimerText = &ui::Title(scene, timer, "TaskTimerText", Box{ui::kCentre, {0, 22}, {600, 56}},
                                   "Hold position", 40, palette::Accent);
    hud.taskTimerNote = &ui::Label(scene, timer, "Note", Box{ui::kCentre, {0, -30}, {600, 44}}, "", 22);
    hud.taskTimerPanel = &Hidden(timer);

    engine::GameObject& description =
        ui::Card(scene, panel, "TaskDescriptionPanel", Box{ui::kLeft, {230, -20}, {420, 180}}, palette::Panel)
            .gameObject();
    hud.taskMessage = &ui::Label(scene, description, "Message", Box{ui::kCentre, {0, 0}, {392, 160}}, "", 22);
    // The card slides in from beyond the left edge. It is 420 wide, so at x = -230 its right side
    // is at -20, out of view, and at x = 230 its left side is at 20. The end point repeats the
    // position in the card's box; move both together.
    auto& slide = description.AddComponent<engine::TweenPosition>();
    slide.from = engine::Vec3(-230, -20, 0);
    slide.to = engine::Vec3(230, -20, 0);
    slide.duration = 0.5f;
    // The HUD switches the slide on when it shows the panel.
    slide.SetEnabled(false);
    hud.taskDescriptionSlide = &slide;
    hud.taskDescriptionPanel = &Hidden(description);

    const ui::FillBar progress =
        ui::Bar(scene, panel, "ProgressBar", Box{ui::kTop, {0, -125}, {440, 26}}, palette::Destination);
    hud.progressBar = &Hidden(*progress.track);
    hud.progressFill = progress.fill;
    // Takes the same box as the progress bar above and differs in colour, so the two are meant for
    // different moments. Being the later sibling, it would cover the other one.
    const ui::FillBar parking =
        ui::Bar(scene, panel, "ParkingBar", Box{ui::kTop, {0, -125}, {440, 26}}, palette::ZoneYellow);
    hud.parkingBar = &Hidden(*parking.track);
    hud.parkingFill = parking.fill;

    engine::Image& crashed =
        ui::Panel(scene, panel, "CrashedImg", Box{ui::kFill}, engine::Color{0.6f, 0, 0, 0.35f});
    // The red tint fills the whole panel. Without this it could catch touches meant for the
    // controls built before it or beneath it.
    crashed.raycastTarget = false;
    ui::Title(scene, crashed.gameObject(), "Text", Box{ui::kCentre, {0, 120}, {700, 120}}, "CRASHED", 84,
              palette::TextLight);
    hud.crashed = &Hidden(crashed.gameObject());

    hud.stepHint =
        &Hidden(ui::Card(scene, panel, "StepHint", Box{ui::kCentre, {0, -150}, {620, 76}}, palette::Panel)
                    .gameObject());
    ui::Label(scene, *hud.stepHint, "Text", Box{ui::kCentre, {0, 0}, {590, 66}},
              "Wait for the soldiers, then fly to the green zone", 24);
}

/// The marker over the current target, or at the screen edge towards it, with its distance.
void TargetMarker(engine::Scene& scene, Hud& hud) {
    // Anchored at the bottom left, so the marker's position counts from that corner. The disc,
    // pointer and texts are siblings inside it: moving the marker carries them along, while
    // turning the pointer leaves the distance upright. The distance comes after the disc and the
    // pointer so that it draws over them.
    engine::GameObject& marker =
        ui::Group(scene, *hud.indicators, "TargetMarker", Box{ui::kBottomLeft, {0, 0}, {96, 96}});
    ui::Panel(scene, marker, "Disc", Box{ui::kCentre, {0, 0}, {70, 70}}, palette::Accent, "Knob")
        .raycastTarget = false;
    hud.markerArrow = &ui::Icon(scene, marker, "Pointer", Box{ui::kCentre, {0, 0}, {96, 96}}, "IconPointer",
                                palette::Accent)
                           .gameObject();
    hud.markerDistance =
        &ui::Title(scene, marker, "Distance", Box{ui::kCentre, {0, 0}, {60, 30}}, "", 20, palette::Black);
    hud.heightHint = &ui::Title(scene, marker, "HeightHint", Box{ui::kCentre, {0, 62}, {220, 34}}, "", 24,
                                palette::TextLight);
    hud.marker = &Hidden(marker);
}

// Builds both steering layouts, buttons and joystick, plus the tutorial cards and the key legend.
// The touch controls share one group, so hud.controls switches them together, while the separate
// pointers let one layout be shown without the other. The climb and descend buttons get no pointer
// of their own, as they serve beside either layout.
void Controls(engine::Scene& scene, engine::GameObject& rig, Hud& hud) {
    engine::GameObject& controls = ui::Group(scene, *hud.playPanel, "VehicleControls", Box{ui::kFill});
    hud.controls = &controls;
    // Left thumb: climb and descend. Right thumb: forward and back, turns beside back.
    const float low = kEdge + kThumb / 2, high = low + kThumb + kGap;
    // Centres of the thumb grid, counted from the nearest side edge: low = 16 + 50 = 66 and high =
    // 176, with x0 = 66, x1 = 176 and x2 = 286. The right-hand buttons use the same columns
    // negated, since their anchor is the right edge.
    const float x0 = kEdge + kThumb / 2, x1 = x0 + kThumb + kGap, x2 = x1 + kThumb + kGap;
    HoldButton(scene, controls, rig, names::buttons::SpeedUp.data(), ui::kBottomLeft, {x0, high}, "IconClimb",
               0, "speedup_pointerdown", "speedup_pointerup");
    HoldButton(scene, controls, rig, names::buttons::SpeedDown.data(), ui::kBottomLeft, {x0, low},
               "IconDescend", 0, "speeddown_pointerdown", "speeddown_pointerup");
    hud.forward =
        &HoldButton(scene, controls, rig, names::buttons::Forward.data(), ui::kBottomRight, {-x1, high},
                    "IconArrow", 0, "Forward_move_pointerdown", "Forward_move_pointerdoUp");
    hud.backward =
        &HoldButton(scene, controls, rig, names::buttons::Backward.data(), ui::kBottomRight, {-x1, low},
                    "IconArrow", 180, "Backward_move_pointerdown", "Backward_move_pointerdoUp");
    // The arrow icon points up when unturned and positive angles turn it counterclockwise, so left
    // is 90, right is -90 and back is 180.
    hud.left = &HoldButton(scene, controls, rig, names::buttons::Left.data(), ui::kBottomRight, {-x2, low},
                           "IconArrow", 90, "Left_move_pointerdown", "Left_move_pointerdoUp");
    hud.right = &HoldButton(scene, controls, rig, names::buttons::Right.data(), ui::kBottomRight, {-x0, low},
                            "IconArrow", -90, "Right_move_pointerdown", "Right_move_pointerdoUp");
    // The pad reaches from 16 to 256 units off the right and bottom edges, over ground the arrow
    // buttons also use. It is the later sibling and draws on top of them, so one of the two
    // layouts has to be off at a time.
    const float pad = 240;
    engine::Image& disc = ui::Panel(scene, controls, std::string(names::objects::Joystick),
                                    Box{ui::kBottomRight, {-(kEdge + pad / 2), kEdge + pad / 2}, Vec2(pad)},
                                    palette::ControlFace, "Knob");
    auto& stick = disc.gameObject().AddComponent<FlightJoystick>();
    stick.thumb = &ui::Panel(scene, disc.gameObject(), "Thumb", Box{ui::kCentre, {0, 0}, {96, 96}},
                             engine::Color{1, 1, 1, 0.55f}, "Knob")
                       .gameObject();
    hud.joystick = &disc.gameObject();

    // The two step cards are switched off individually and so is the group around them. A step
    // appears once both the group and its own card are switched on.
    engine::GameObject& tutorial = ui::Group(scene, *hud.playPanel, "Tutorial", Box{ui::kFill});
    hud.stepOne = &Hidden(ui::Card(scene, tutorial, std::string(names::objects::StepOne),
                                   Box{ui::kBottomLeft, {x1 + 150, high}, {300, 60}}, palette::Panel)
                              .gameObject());
    ui::Label(scene, *hud.stepOne, std::string(names::objects::StepOneText),
              Box{ui::kCentre, {0, 0}, {284, 52}}, "Hold the climb button to take off", 24, palette::Accent);
    hud.stepTwo =
        &Hidden(ui::Card(scene, tutorial, "StepTwo",
                         Box{ui::kBottomRight, {-(x2 + kThumb / 2 + 170), high}, {300, 60}}, palette::Panel)
                    .gameObject());
    ui::Label(scene, *hud.stepTwo, "Text", Box{ui::kCentre, {0, 0}, {284, 52}}, "Steer with the arrows", 24,
              palette::Accent);
    hud.tutorial = &Hidden(tutorial);

    // Along the bottom edge from the left thumb's buttons, short of the right thumb's (the narrowest
    // landscape canvas leaves 820 between them); it takes no touches.
    const Vec2 legendSize{700, 34};
    // Its parent is the play panel and not the controls group, so switching off the touch controls
    // leaves it alone. No Hud field points to it; the shared name constant is what identifies it
    // later. Its left edge lies at 66 + 50 + 10 = 126, one gap past the climb and descend buttons.
    engine::Image& legend =
        ui::Card(scene, *hud.playPanel, std::string(names::objects::KeyLegend),
                 Box{ui::kBottomLeft,
                     {x0 + kThumb / 2 + kGap + legendSize.x / 2, kEdge + legendSize.y / 2},
                     legendSize},
                 palette::Panel);
    legend.raycastTarget = false;
    ui::Label(scene, legend.gameObject(), "Text", Box{ui::kCentre, {0, 0}, {690, 30}}, "", 19,
              palette::TextMuted)
        .raycastTarget = false;
    Hidden(legend.gameObject());
}

/// A screen's "Controls" button and the control chooser it shows, drawn over the screen. The chooser
/// waits switched on inside its screen: its component hides it when it first starts if a scheme is
/// already chosen. It leaves the bottom row free, so the screen's own buttons (Resume, Replay, Home)
/// stay in reach under it.
engine::GameObject& ControlSettings(engine::Scene& scene, engine::GameObject& screen, float y = 0) {
    // The shift y moves this button to keep it level with the screen's title. The chooser below
    // ignores y and stays at fixed offsets from the middle.
    engine::Button& open =
        ui::Button(scene, screen, std::string(names::buttons::ControlsBtn),
                   Box{ui::kCentre, {325, y + 212}, {150, 54}}, "Controls", palette::ButtonSecondary);
    ui::OnClick(open, screen, kScreen, "VehicleSettingsClicked");
    engine::GameObject& chooser = ui::Inset(scene, screen, "ControlSettings").gameObject();
    // Between the screen's title and its bottom row: both stay in sight, and the way out in reach.
    ui::Card(scene, chooser, "Card", Box{ui::kCentre, {0, 20}, {880, 300}}, palette::CardLight);
    ui::Title(scene, chooser, "Title", Box{ui::kCentre, {0, 135}, {640, 62}}, "Choose your controls", 44,
              palette::Accent);
    auto& look = chooser.AddComponent<ChooserLook>();
    // The scheme's key does three jobs: it ends the button's object name, is the caption the
    // player reads and is the value sent when chosen. Rewording a caption therefore also changes
    // the other two. The faces table must keep the same order as this one, or ChooserLook gets the
    // wrong image for a scheme.
    const char* schemes[] = {keys::ControlTilt.data(), keys::ControlButtons.data(),
                             keys::ControlJoystick.data()};
    engine::Image** faces[] = {&look.tilt, &look.buttons, &look.joystick};
    for (int i = 0; i < 3; ++i) {
        // Subtracting 1 from the index centres the row: the three buttons sit at x = -270, 0 and
        // 270. At 240 wide that leaves 30 units between them.
        engine::Button& choice =
            ui::Button(scene, chooser, std::string(names::buttons::ChoicePrefix) + schemes[i],
                       Box{ui::kCentre, {(static_cast<float>(i) - 1) * 270, 35}, {240, 100}}, schemes[i],
                       palette::ButtonSecondary);
        ui::OnClick(choice, chooser, "VehicleSettings", "ControlSelection",
                    {engine::Value(std::string(schemes[i]))});
        *faces[i] = choice.gameObject().GetComponent<engine::Image>();
    }
    ui::Label(scene, chooser, "Note", Box{ui::kCentre, {0, -88}, {800, 40}},
              "The highlighted scheme is in use. Change it any time from the pause screen.", 22,
              palette::TextMuted);
    engine::Button& close =
        ui::IconButton(scene, chooser, std::string(names::buttons::CloseBtn),
                       Box{ui::kCentre, {392, 132}, {60, 60}}, "IconClose", 0, palette::ButtonSecondary);
    // Closing goes to the ChooserLook added above, while picking a scheme goes to VehicleSettings.
    // Both are looked up on the chooser object, so each screen's chooser answers for itself.
    ui::OnClick(close, chooser, "ChooserLook", "Close");
    return chooser;
}

// Offers giving up or going on after a crash. Captions and wiring use different words: "Give up"
// calls BackBtn and "Continue" calls WatchVideoToContinue, both on the popup's own CrashPopUP
// component. The message text is a default that can be replaced through hud.crashMessage.
void CrashPopUp(engine::Scene& scene, Hud& hud) {
    engine::GameObject& popup =
        ui::Card(scene, *hud.canvas, "CrashPopUp", Box{ui::kCentre, {0, 0}, {640, 360}}, palette::Card)
            .gameObject();
    hud.crashMessage =
        &ui::Label(scene, popup, "Msg", Box{ui::kTop, {0, -90}, {580, 120}}, "You hit a hurdle!", 34);
    engine::Button& back =
        ui::Button(scene, popup, std::string(names::buttons::BackBtn),
                   Box{ui::kBottom, {-150, 70}, kScreenButton}, "Give up", palette::ButtonSecondary);
    ui::OnClick(back, popup, "CrashPopUP", "BackBtn");
    engine::Button& video =
        ui::Button(scene, popup, "WatchVideoBtn", Box{ui::kBottom, {150, 70}, kScreenButton}, "Continue",
                   palette::ButtonPrimary);
    ui::OnClick(video, popup, "CrashPopUP", "WatchVideoToContinue");
    hud.crashPopUp = &Hidden(popup);
}

// Fills the level-complete card from top to bottom: stars, experience, four bonus rows, rank and
// buttons. Each offset starts from y, so the contents move with the card. The spacing is tight:
// the star boxes begin exactly where the title's box ends, so enlarging one line means moving its
// neighbours.
void LevelCompleteScreen(engine::Scene& scene, Hud& hud) {
    // The card sits a little low and the lucky level's strip goes over it, the card's width: beside
    // it there is no room on a 4:3 screen, and below it the no-video notice shows.
    const float y = kCompleteDrop;
    engine::GameObject& complete = Screen(scene, *hud.canvas, "LevelComplete", "Mission complete", false, y);
    hud.levelComplete = &complete;
    // An empty group that only reserves the place. Its centre is -16 + 270 + 10 + 32 = 296, so it
    // spans 264 to 328, with the card's top at 254 and the canvas edge at 360.
    hud.luckySlot =
        &ui::Group(scene, complete, "LuckySlot",
                   Box{ui::kCentre, {0, y + kScreenCard.y / 2 + kLuckyGap + kLuckyStrip.y / 2}, kLuckyStrip});
    for (int i = 0; i < 3; ++i)
        hud.stars[i] =
            &ui::Icon(scene, complete, "Star_" + std::to_string(i),
                      Box{ui::kCentre, {(static_cast<float>(i) - 1) * 104, y + 128}, {92, 92}}, "IconStar");
    hud.experience = &ui::Title(scene, complete, "Experience", Box{ui::kCentre, {0, y + 64}, {400, 40}}, "",
                                30, palette::Accent);
    const char* rows[] = {"Level bonus", "Star bonus", "Ring bonus", "Total"};
    // Runs parallel to rows: entry i receives the amount text for label i. A new row needs an
    // entry in both tables, a higher loop count and room below, because rows are 36 apart and the
    // last one at y - 86 already sits close to the rank line at y - 124.
    engine::Text** amounts[] = {&hud.levelBonus, &hud.starBonus, &hud.ringBonus, &hud.totalBonus};
    for (int i = 0; i < 4; ++i) {
        const float row = y + 22 - 36 * static_cast<float>(i);
        auto& name = ui::Label(scene, complete, std::string(rows[i]) + "_lbl",
                               Box{ui::kCentre, {-110, row}, {260, 34}}, rows[i], 25, palette::TextMuted);
        name.alignment = engine::TextAnchor::MiddleLeft;
        *amounts[i] = &ui::Title(scene, complete, std::string(rows[i]) + "_amount",
                                 Box{ui::kCentre, {130, row}, {180, 34}}, "0", 27, palette::TextLight);
        (*amounts[i])->alignment = engine::TextAnchor::MiddleRight;
    }
    hud.rank = &ui::Label(scene, complete, "Rank", Box{ui::kCentre, {0, y - 124}, {480, 30}}, "", 22,
                          palette::TextMuted);
    const ui::FillBar rank =
        ui::Bar(scene, complete, "RankBar", Box{ui::kCentre, {0, y - 154}, {480, 20}}, palette::Accent);
    hud.rankFill = rank.fill;
    // Four buttons of 180 at a pitch of 200 leave gaps of 20 and reach 390 to either side, just
    // inside the card's half width of 410. A fifth would not fit in this row.
    const float buttons = y - 218;
    ScreenButton(scene, complete, names::buttons::HomeBtn.data(), -300, buttons, "Home", kScreen, "Home");
    ScreenButton(scene, complete, names::buttons::ReplayBtn.data(), -100, buttons, "Replay", kScreen,
                 "Replay");
    ScreenButton(scene, complete, names::buttons::NextBtn.data(), 100, buttons, "Next", "LevelCompleteUI",
                 "NextPressed", palette::ButtonPrimary);
    hud.doubleReward = &ScreenButton(scene, complete, "DoubleRewardBtn", 300, buttons, "x2 Reward",
                                     "LevelCompleteUI", "GetDoubleReward", palette::Destination);
    // Centred at -16 - 306 = -322 and 50 high, it spans -347 to -297: below the card's bottom edge
    // at -286 and above the canvas edge at -360.
    hud.noVideoLabel = &Hidden(
        ui::Card(scene, complete, "NoVideoLabel", Box{ui::kCentre, {0, y - 306}, {420, 50}}, palette::Panel)
            .gameObject());
    ui::Label(scene, *hud.noVideoLabel, "Text", Box{ui::kCentre, {0, 0}, {400, 44}}, "No video available",
              26);
    hud.levelCompleteControlSettings = &ControlSettings(scene, complete, y);
}

// Builds the screens that replace or cover play. Each is a later sibling of the play panel and the
// crash popup and so draws over them, and the loading screen comes last to lie over the others
// made here. Each of the three screens with a "Controls" button gets its own chooser and its own
// pointer to it.
void ResultScreens(engine::Scene& scene, Hud& hud) {
    hud.gameOver = &Screen(scene, *hud.canvas, "GameOver", "Mission failed");
    hud.gameOverReason =
        &ui::Label(scene, *hud.gameOver, "Reason", Box{ui::kCentre, {0, 60}, {720, 110}}, "", 32);
    ScreenButton(scene, *hud.gameOver, names::buttons::ReplayBtn.data(), -110, -160, "Replay", kScreen,
                 "Replay", palette::ButtonPrimary);
    ScreenButton(scene, *hud.gameOver, names::buttons::HomeBtn.data(), 110, -160, "Home", kScreen, "Home");
    hud.gameOverControlSettings = &ControlSettings(scene, *hud.gameOver);

    LevelCompleteScreen(scene, hud);

    hud.pause = &Screen(scene, *hud.canvas, "Pause", "Paused", true);
    // The card's middle holds a large pause mark until the chooser covers it.
    ui::Panel(scene, *hud.pause, "PauseDisc", Box{ui::kCentre, {0, 20}, {170, 170}}, palette::CardLight,
              "Knob")
        .raycastTarget = false;
    ui::Icon(scene, *hud.pause, "PauseMark", Box{ui::kCentre, {0, 20}, {96, 96}}, "IconPause",
             palette::Accent);
    // The row at -200 has its top edge at -168, clear of the chooser's card, which ends at 20 -
    // 150 = -130. Raising these buttons by more than 38 units would put them under the chooser.
    ScreenButton(scene, *hud.pause, names::buttons::ResumeBtn.data(), -220, -200, "Resume", kScreen, "Resume",
                 palette::ButtonPrimary);
    ScreenButton(scene, *hud.pause, names::buttons::ReplayBtn.data(), 0, -200, "Replay", kScreen, "Replay");
    ScreenButton(scene, *hud.pause, names::buttons::HomeBtn.data(), 220, -200, "Home", kScreen, "Home");
    hud.controlSettings = &ControlSettings(scene, *hud.pause);

    // Opaque: nothing of the screen it replaces shows through.
    hud.loadingScreen = &Hidden(
        ui::Panel(scene, *hud.canvas, "LoadingScreen", Box{ui::kFill}, palette::PanelSolid).gameObject());
    // Forces full opacity whatever alpha the palette colour has, since any lower value would let
    // the replaced screen show.
    hud.loadingScreen->GetComponent<engine::Image>()->color.a = 1;
    ui::Title(scene, *hud.loadingScreen, "Title", Box{ui::kCentre, {0, 0}, {700, 90}}, "Loading...", 56,
              palette::Accent);
}

/// A message popup kept switched off as a template; scene wiring copies it under the HUD.
void GenericPopUp(engine::Scene& scene, Hud& hud) {
    engine::GameObject& popup =
        ui::Card(scene, *hud.canvas, "GenericPopUp", Box{ui::kCentre, {0, 0}, {640, 360}}, palette::Card)
            .gameObject();
    // These pointers lead into the template. Text set through them before copying is carried by
    // the template, while a copy already made has title, message and button objects of its own.
    hud.popUpTitle =
        &ui::Title(scene, popup, "Title", Box{ui::kTop, {0, -50}, {580, 60}}, "", 40, palette::Accent);
    hud.popUpMessage = &ui::Label(scene, popup, "Msg", Box{ui::kCentre, {0, 10}, {580, 140}}, "", 28);
    engine::Button& ok = ui::Button(scene, popup, "Btn", Box{ui::kBottom, {150, 70}, kScreenButton}, "",
                                    palette::ButtonPrimary);
    ui::OnClick(ok, popup, "GenericPopUp_", "ButtonCLicked");
    // Relies on ui::Button making its caption the first child, even when the caption is empty as
    // here. Putting another child in front of it would make this find the wrong object.
    hud.popUpButtonText = ok.gameObject().transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    engine::Button& back =
        ui::Button(scene, popup, std::string(names::buttons::BackBtn),
                   Box{ui::kBottom, {-150, 70}, kScreenButton}, "Back", palette::ButtonSecondary);
    ui::OnClick(back, popup, "GenericPopUp_", "BackButtonCLicked");
    hud.popUpBack = &back.gameObject();
    hud.genericPopUp = &Hidden(popup);
}

// Lays the cut scene's bars, caption and Skip button in a group directly under the canvas, so they
// can show while the play panel is off. Both bars are flush with their edge, 90 high with the
// centre 45 in, and 4000 wide to overrun the sides of the canvas. Skip and caption come after the
// bars to draw on the lower one.
void CutSceneOverlay(engine::Scene& scene, Hud& hud) {
    engine::GameObject& overlay = ui::Group(scene, *hud.canvas, "Animation_Panel", Box{ui::kFill});
    const engine::Color bars = palette::Black;
    auto& top = ui::Panel(scene, overlay, "LetterboxTop", Box{ui::kTop, {0, -45}, {4000, 90}}, bars);
    auto& bottom = ui::Panel(scene, overlay, "LetterboxBottom", Box{ui::kBottom, {0, 45}, {4000, 90}}, bars);
    top.raycastTarget = bottom.raycastTarget = false;
    engine::Button& skip =
        ui::Button(scene, overlay, std::string(names::buttons::SkipBtn),
                   Box{ui::kBottomRight, {-110, 45}, {170, 58}}, "Skip", palette::ButtonSecondary);
    ui::OnClick(skip, *hud.canvas, "Task_1", "Skip_Button");
    hud.skipButton = &skip.gameObject();
    // Shifted 90 left to make room for Skip. On a canvas 1280 wide, Skip begins 445 right of the
    // middle; the caption ends at -90 + 450 = 360, but would reach 450 if centred.
    hud.cutSceneCaption = &ui::Label(scene, overlay, "Caption", Box{ui::kBottom, {-90, 45}, {900, 70}}, "",
                                     28, palette::TextLight);
    hud.animationPanel = &Hidden(overlay);
}

// Uses a canvas of its own because sibling order only counts within one canvas; the higher
// sortOrder lifts it over the whole HUD. It stays switched on but starts fully transparent, so a
// fade only has to change the image's colour. It ignores the pointer, so buttons beneath keep
// working at any opacity.
void Fader(engine::Scene& scene, Hud& hud) {
    engine::GameObject& canvas = scene.CreateObject("FaderCanvas");
    canvas.AddComponent<engine::Canvas>().sortOrder = kFaderOrder;
    engine::Image& fader = ui::Panel(scene, canvas, "Fader", Box{ui::kFill}, engine::Color{0, 0, 0, 0});
    fader.raycastTarget = false;
    hud.fader = &fader;
}

}  // namespace

// Returns plain pointers to objects that live in the scene, so the Hud is usable only while those
// objects exist. The rig is the object whose camera component the held flight buttons report to.
Hud BuildHud(engine::Scene& scene, engine::GameObject& rig) {
    Hud hud;
    hud.canvas = &scene.CreateObject("HUD");
    hud.canvas->AddComponent<engine::Canvas>();
    hud.playPanel = &ui::Group(scene, *hud.canvas, "GamePlay_Panel", Box{ui::kFill});
    // Under a banner the task, the clock and the pause button move into the band left free.
    hud.playPanel->AddComponent<BannerSafeArea>();
    // The first child of the play panel, so the target marker passes beneath the top bar, task
    // cards and controls. It must exist before TargetMarker runs, which adds the marker to it.
    hud.indicators = &ui::Group(scene, *hud.playPanel, "OffscreenIndicators", Box{ui::kFill});
    hud.indicators->AddComponent<engine::OffscreenIndicator>();
    TargetMarker(scene, hud);
    // Later siblings draw on top and take the pointer first: the play panel lies under every screen.
    TopBar(scene, hud);
    TaskPanels(scene, hud);
    Controls(scene, rig, hud);
    CrashPopUp(scene, hud);
    ResultScreens(scene, hud);
    // The play panel's "Controls" pauses and opens the pause screen's chooser over it.
    engine::Button& controls = *hud.vehiclesButton->GetComponent<engine::Button>();
    // Two handlers on one button, the pause registered first and then the chooser on the pause
    // screen. This has to follow TopBar, which makes the button, and ResultScreens, which sets
    // hud.pause; any earlier, one of the pointers would still be null.
    ui::OnClick(controls, *hud.canvas, "UIManager", "GamePause");
    ui::OnClick(controls, *hud.pause, kScreen, "VehicleSettingsClicked");
    GenericPopUp(scene, hud);
    CutSceneOverlay(scene, hud);
    Fader(scene, hud);
    // The cut-scene's script shows the play panel when the player takes control.
    hud.playPanel->SetActive(false);
    return hud;
}

}  // namespace game
