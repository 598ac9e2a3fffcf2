#pragma once
// The script language of the driver: one command a line, `#` starts a comment outside double
// quotes, words separated by spaces, double-quoted words may hold spaces (\" \\ and \n escape a
// quote, a backslash and a line break).
//
// Parsing checks the shape of every line (command, counts, numbers, operators, key names) before
// anything runs, so a typo on line 40 never wastes the first 39; names of classes, objects, fields
// and operations are resolved only when the line runs, against the scene of that moment.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/script/Compare.h"

namespace engine::script {

enum class Verb {
    Fresh,
    Pref,
    Static,
    Set,
    Load,
    Frames,
    Seconds,
    RealSeconds,
    Fps,
    Clock,
    Call,
    Click,
    ClickAt,
    Press,
    Release,
    Key,
    Touch,
    Tilt,
    Accel,
    Place,
    Expect,
    Mark,
    Screenshot,
};

enum class Check {
    Pref,
    Absent,
    Static,
    Field,
    Text,
    Active,
    Interactable,
    Fill,
    TimeScale,
    Scene,
    Played,
    NotPlayed,
    Opened,
    Position,
    Rotation,
    Distance,
    Anim,
    AnimState,
    Playing,
    Silent,
    Result,
    Count,
};

enum class PrefType { Int, Float, String };
enum class Phase { Down, Move, Up };

struct Command {
    int line = 0;
    /// The line as written, without its comment and outer spaces.
    std::string text;
    Verb verb = Verb::Fresh;
    Check check = Check::Pref;
    CompareOp op = CompareOp::Eq;
    PrefType prefType = PrefType::Int;
    Phase phase = Phase::Down;
    Key key = Key::None;
    /// The named thing: key, Class.field, TARGET.Operation, object, scene, clip or address.
    std::string name;
    /// The second object of a distance check.
    std::string other;
    /// The value to write or to compare with.
    Token value;
    /// Arguments of `call`.
    std::vector<Token> args;
    /// Counts, seconds, a touch id and position, an attitude or acceleration, a place and yaw, or
    /// the seconds since 1970 of a clock date.
    double numbers[4] = {0, 0, 0, 0};
    /// How many numbers the line gave (place: 3 without a yaw, 4 with one).
    int numberCount = 0;
    /// For ~=: how far apart the two values may be.
    double tolerance = kTolerance;
    /// clock: set to a date rather than shifted; fresh: keep the objects that survive scene loads.
    bool flag = false;
};

/// Bounds a line may ask for, so that no count runs for hours by mistake.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr double kMaxFramesPerLine = 216'000;  // an hour at 60 frames a second
inline constexpr double kMaxFps = 240;
inline constexpr double kMaxCoordinate = 1e7;

struct ParseError {
    int line = 0;
    std::string text;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::vector<ParseError> errors;
};

/// Splits a line into words; false (with a reason) on an unclosed quote or a quote inside a word.
/// Everything from a `#` outside quotes on is dropped; codeLength (when given) is where it began.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error,
              size_t* codeLength = nullptr);

/// Parses a whole script. Blank and comment lines make no command; every malformed line makes an error.
Script ParseScript(std::string_view source);

}  // namespace engine::script
