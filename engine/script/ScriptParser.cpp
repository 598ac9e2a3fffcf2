/*
 * Turns script text into a list of commands and a list of errors, without running or looking up
 * anything. ParseScript cuts the source into lines, Tokenize splits a line into words, and
 * ParseWords picks the matching rows of two tables of usage lines. SlotReader then walks a usage
 * line and the words side by side to fill a Command, and CheckMeaning applies limits that depend
 * on the command as a whole. A bad line becomes an error entry and parsing goes on, so one pass
 * reports the faults of the whole script.
 */
#include "engine/script/ScriptParser.h"

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>

#include <fmt/format.h>

namespace engine::script {

namespace {

/// A command's usage line doubles as its grammar: each word after the command name is a slot.
struct Form {
    // Selects the form: compared with a line's first word in kCommands, and with the word after
    // "expect" in kChecks.
    std::string_view word;
    Verb verb;
    Check check;
    // Slots are cut at single spaces and recognised by their exact text in SlotReader::Slot, so
    // rewording a usage line changes what is accepted as well as the messages. A slot name with no
    // branch there is stored as a plain name.
    std::string_view usage;
};

// Forms that share a word must stay next to each other: ParseWords stops at the first differing
// row, and FormList drops repeats by comparing neighbours only. Their order decides which form is
// tried first.
constexpr Form kCommands[] = {
    {"fresh", Verb::Fresh, {}, "fresh [keep]"},
    {"pref", Verb::Pref, {}, "pref int|float|string KEY VALUE"},
    {"static", Verb::Static, {}, "static Class.field VALUE"},
    {"set", Verb::Set, {}, "set TARGET.field VALUE"},
    {"load", Verb::Load, {}, "load SCENE"},
    {"frames", Verb::Frames, {}, "frames N"},
    {"seconds", Verb::Seconds, {}, "seconds S"},
    {"realseconds", Verb::RealSeconds, {}, "realseconds S"},
    {"fps", Verb::Fps, {}, "fps N"},
    {"clock", Verb::Clock, {}, "clock +S|-S|DATE"},
    {"call", Verb::Call, {}, "call TARGET.Operation [ARG...]"},
    {"click", Verb::Click, {}, "click OBJECT"},
    {"click", Verb::ClickAt, {}, "click X Y"},
    {"press", Verb::Press, {}, "press OBJECT"},
    {"release", Verb::Release, {}, "release OBJECT"},
    {"key", Verb::Key, {}, "key K down|up"},
    {"touch", Verb::Touch, {}, "touch ID down|move|up X Y"},
    {"tilt", Verb::Tilt, {}, "tilt X Y Z"},
    {"accel", Verb::Accel, {}, "accel X Y Z"},
    {"place", Verb::Place, {}, "place OBJECT X Y Z [YAW]"},
    {"mark", Verb::Mark, {}, "mark"},
    {"screenshot", Verb::Screenshot, {}, "screenshot FILE"},
};

// Searched apart from kCommands, so "pref" and "static" can be a command and a check at once.
// ParseWords tries only the row it finds here, so a second row with the same word would not be
// reached.
constexpr Form kChecks[] = {
    {"pref", Verb::Expect, Check::Pref, "expect pref KEY OP VALUE"},
    {"absent", Verb::Expect, Check::Absent, "expect absent KEY"},
    {"static", Verb::Expect, Check::Static, "expect static Class.field OP VALUE"},
    {"field", Verb::Expect, Check::Field, "expect field TARGET.field OP VALUE"},
    {"text", Verb::Expect, Check::Text, "expect text TARGET.field|OBJECT OP \"TEXT\""},
    {"active", Verb::Expect, Check::Active, "expect active TARGET.field|OBJECT true|false"},
    {"interactable", Verb::Expect, Check::Interactable, "expect interactable TARGET.field|OBJECT true|false"},
    {"fill", Verb::Expect, Check::Fill, "expect fill TARGET.field|OBJECT OP VALUE"},
    {"timescale", Verb::Expect, Check::TimeScale, "expect timescale OP VALUE"},
    {"scene", Verb::Expect, Check::Scene, "expect scene NAME"},
    {"played", Verb::Expect, Check::Played, "expect played \"CLIP\""},
    {"not-played", Verb::Expect, Check::NotPlayed, "expect not-played \"CLIP\""},
    {"opened", Verb::Expect, Check::Opened, "expect opened \"ADDRESS\""},
    {"position", Verb::Expect, Check::Position, "expect position OBJECT OP X Y Z"},
    {"rotation", Verb::Expect, Check::Rotation, "expect rotation OBJECT OP X Y Z"},
    {"distance", Verb::Expect, Check::Distance, "expect distance OBJECT OBJECT OP VALUE"},
    {"anim", Verb::Expect, Check::Anim, "expect anim OBJECT.param OP VALUE"},
    {"anim-state", Verb::Expect, Check::AnimState, "expect anim-state OBJECT STATE"},
    {"playing", Verb::Expect, Check::Playing, "expect playing OBJECT"},
    {"silent", Verb::Expect, Check::Silent, "expect silent OBJECT"},
    {"result", Verb::Expect, Check::Result, "expect result OP VALUE"},
    {"count", Verb::Expect, Check::Count, "expect count CLASS|OBJECT OP VALUE"},
};

// The views point into the usage text, which must outlive them. Two spaces in a row would give an
// empty slot, and the reader looks at the first character of slots without testing for that.
std::vector<std::string_view> Words(std::string_view usage) {
    std::vector<std::string_view> out;
    while (!usage.empty()) {
        const size_t space = usage.find(' ');
        out.push_back(usage.substr(0, space));
        if (space == std::string_view::npos) break;
        usage.remove_prefix(space + 1);
    }
    return out;
}

// Gives the first row with the word, which ParseWords relies on to step forward through the
// remaining forms of the same command.
template <size_t N>
const Form* FindForm(const Form (&forms)[N], std::string_view word) {
    for (const Form& f : forms)
        if (f.word == word) return &f;
    return nullptr;
}

template <size_t N>
std::string FormList(const Form (&forms)[N]) {
    std::string out;
    std::string_view last;
    for (const Form& f : forms) {
        if (f.word == last) continue;  // a second form of the same command
        out += (out.empty() ? "" : ", ") + std::string(f.word);
        last = f.word;
    }
    return out;
}

// The order matters: SlotReader::Number uses the value as an index into its table of descriptions.
enum class NumberKind { Count, Seconds, Coordinate, Shift };
// The largest 32-bit signed int, so that whole numbers survive a later conversion from double to
// int.
constexpr double kMaxWhole = 2147483647.0;

/// Fills cmd from the words of a line against the slots of its form.
class SlotReader {
  public:
    SlotReader(const std::vector<Token>& words, Command& cmd) : words_(words), cmd_(cmd) {}

    /// The empty string when the line fits the form, else what is wrong with it.
    std::string Read(const Form& form) {
        const auto slots = Words(form.usage);
        const bool variadic = slots.back() == "[ARG...]";
        size_t optional = 0, op = slots.size();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].front() == '[' && !variadic) ++optional;
            if (slots[i] == "OP") op = i;
        }
        // "~=" takes its tolerance after the value, as the line's last word.
        const size_t tolerance = op < words_.size() && words_[op].text == "~=" ? 1 : 0;
        // "place" has six slots, one of them optional, so it needs 5 words and takes 6. "call" has
        // three, the last variadic, so it needs 2 and has no upper limit. "expect position" has
        // seven, or 8 words with "~=" and its tolerance.
        const size_t required = slots.size() - (variadic ? 1 : 0) - optional + tolerance;
        const std::string usage = std::string(form.usage) + (tolerance ? " TOLERANCE" : "");
        if (words_.size() < required || (!variadic && words_.size() > slots.size() + tolerance))
            return "expected " + usage;
        // An expect form starts with two fixed words: "expect" and the check's name.
        for (size_t i = form.verb == Verb::Expect ? 2 : 1; i < slots.size() && i < words_.size() - tolerance;
             ++i) {
            // The loop stops before the tolerance word and at the last word written, so `place Car
            // 1 2 3` never visits [YAW] and leaves its number unset.
            std::string error = Slot(slots[i], i);
            if (!error.empty()) return error + " (" + usage + ")";
        }
        if (tolerance) {
            auto t = ParseNumber(words_.back().text);
            if (!t || *t < 0)
                return "'" + words_.back().text + "' is not a tolerance of at least 0 (" + usage + ")";
            cmd_.tolerance = *t;
        }
        return {};
    }

    /// The word chosen for a slot of alternatives other than true|false.
    const std::string& choice() const { return choice_; }

  private:
    // The order of the tests matters: slots with a meaning of their own come first, then those
    // listing alternatives, and what remains is taken as a name. "+S|-S|DATE" would be read as a
    // list of alternatives if its test came later.
    std::string Slot(std::string_view slot, size_t i) {
        if (slot == "[ARG...]") {
            // Takes all remaining words at once, which works because this slot is the last of its
            // form. Whole tokens are kept, so it stays known which arguments were quoted.
            cmd_.args.assign(words_.begin() + static_cast<std::ptrdiff_t>(i), words_.end());
            return {};
        }
        const Token& w = words_[i];
        if (slot == "OP") {
            auto op = ParseCompareOp(w.text);
            if (!op) return "'" + w.text + "' is not one of == != < <= > >= ~=";
            cmd_.op = *op;
            return {};
        }
        if (slot == "VALUE") {
            cmd_.value = w;
            return {};
        }
        if (slot.front() == '"') {
            if (!w.quoted)
                return "write " + std::string(slot.substr(1, slot.size() - 2)) + " in double quotes";
            cmd_.value = w;
            return {};
        }
        if (slot == "K") {
            cmd_.key = KeyFromName(w.text);
            return cmd_.key == Key::None ? "no key named '" + w.text + "'" : std::string();
        }
        if (slot == "+S|-S|DATE") {
            // An empty word goes on to Number, which refuses it for having no sign.
            if (!w.text.empty() && w.text[0] != '+' && w.text[0] != '-') return Date(w);
            return Number(w, NumberKind::Shift);
        }
        if (slot == "[keep]") {
            if (w.text != "keep") return "'" + w.text + "' is not keep";
            cmd_.flag = true;
            return {};
        }
        if (slot == "STATE") {
            cmd_.value = w;
            return {};
        }
        if (slot == "N" || slot == "ID") return Number(w, NumberKind::Count);
        if (slot == "S") return Number(w, NumberKind::Seconds);
        if (slot == "X" || slot == "Y" || slot == "Z" || slot == "[YAW]")
            return Number(w, NumberKind::Coordinate);
        // A bar alone does not make a slot a choice: "TARGET.field|OBJECT" and "CLASS|OBJECT"
        // describe kinds of name, so they are excluded by their dot and by their exact text.
        const bool dotted = slot.find('.') != std::string_view::npos;
        if (slot.find('|') != std::string_view::npos && !dotted && slot != "CLASS|OBJECT")
            return Choice(slot, w);
        // An empty name has to be refused because an empty cmd.name means "not filled yet" below.
        // Otherwise the second object of "expect distance" would land in the place of the first.
        if (w.text.empty()) return "empty " + std::string(slot);
        // Member slots (Class.field, TARGET.Operation) need a dot between two names.
        if (dotted && slot.find('|') == std::string_view::npos) {
            // Splits at the last dot, since the part before it may itself be a path: `A.b[1].c`
            // passes, while `.c` and `A.` do not.
            const size_t dot = w.text.rfind('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == w.text.size())
                return "'" + w.text + "' is not of the form " + std::string(slot);
        }
        (cmd_.name.empty() ? cmd_.name : cmd_.other) = w.text;
        return {};
    }

    /// "YYYY-MM-DDTHH:MM:SS", with or without a closing Z: always UTC.
    std::string Date(const Token& w) {
        // %n stores how many characters were read and is not counted in sscanf's result of 6. It
        // stays 0 if reading stops early, and otherwise shows whether text follows the seconds.
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
        const std::string& t = w.text;
        const bool shaped =
            std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) == 6 &&
            (used == static_cast<int>(t.size()) ||
             (used + 1 == static_cast<int>(t.size()) && t.back() == 'Z')) &&
            t.size() >= 19 && t[4] == '-' && t[7] == '-';
        using namespace std::chrono;
        // Built before the shape is known, but used only after the test below. date.ok() refuses
        // days the calendar lacks, such as 2023-02-30.
        const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
        if (!shaped || y < 1970 || !date.ok() || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0)
            return "'" + t +
                   "' is not a whole number with a sign (+S or -S) or a date YYYY-MM-DDTHH:MM:SS (UTC)";
        const auto at = sys_days{date} + hours{h} + minutes{mi} + seconds{sec};
        // Seconds since 1970-01-01 UTC: 1970-01-02T00:00:01 gives 86400 + 1 = 86401.
        cmd_.numbers[numbers_++] = static_cast<double>(at.time_since_epoch().count());
        // Tells a moment in time from a shift, as both are stored as a plain number of seconds.
        cmd_.flag = true;
        return {};
    }

    std::string Choice(std::string_view slot, const Token& w) {
        // Cuts one alternative off the front per round. For the last one, bar is npos and substr
        // takes all that is left, so it is still compared before the word is refused.
        for (std::string_view rest = slot;;) {
            const size_t bar = rest.find('|');
            if (rest.substr(0, bar) == w.text) break;
            if (bar == std::string_view::npos) return "'" + w.text + "' is not one of " + std::string(slot);
            rest.remove_prefix(bar + 1);
        }
        // true and false are kept as the value to compare with; other choices go to CheckMeaning,
        // which turns them into a preference type or a phase.
        if (slot == "true|false")
            cmd_.value = w;
        else
            choice_ = w.text;
        return {};
    }

    /// Reads a number into the next free place of cmd.numbers.
    std::string Number(const Token& w, NumberKind kind) {
        // Entries follow the order of NumberKind. The coordinate range is spelled out here while
        // the test uses kMaxCoordinate, so the two must change together.
        static constexpr std::string_view kWhat[] = {"a whole number of at least 0", "a number of at least 0",
                                                     "a number from -10000000 to 10000000",
                                                     "a whole number with a sign (+S or -S)"};
        const bool signedOk = !w.text.empty() && (w.text[0] == '+' || w.text[0] == '-');
        // A shift must carry its sign even when positive: `clock +60` is read, `clock 60` is not.
        auto n = kind == NumberKind::Shift && !signedOk ? std::nullopt : ParseNumber(w.text);
        const bool whole = kind == NumberKind::Count || kind == NumberKind::Shift;
        const bool positive = kind == NumberKind::Count || kind == NumberKind::Seconds;
        // Whole numbers become ints (touch ids, seconds of clock shift) and frame counts.
        if (!n || (whole && (*n != std::floor(*n) || std::fabs(*n) > kMaxWhole)) || (positive && *n < 0) ||
            (kind == NumberKind::Coordinate && std::fabs(*n) > kMaxCoordinate))
            return "'" + w.text + "' is not " + std::string(kWhat[static_cast<int>(kind)]);
        // Numbers are stored in the order written: "touch" puts its ID in place 0 and X and Y in 1
        // and 2, "place" puts YAW in 3.
        cmd_.numbers[numbers_++] = *n;
        cmd_.numberCount = static_cast<int>(numbers_);
        return {};
    }

    const std::vector<Token>& words_;
    // May be left half filled when a slot fails, so ParseWords hands in a copy.
    Command& cmd_;
    std::string choice_;
    size_t numbers_ = 0;
};

/// Meaning checks that the slots alone cannot make.
std::string CheckMeaning(Command& cmd, const std::string& choice) {
    switch (cmd.verb) {
        case Verb::Pref:
            cmd.prefType = choice == "int"     ? PrefType::Int
                           : choice == "float" ? PrefType::Float
                                               : PrefType::String;
            // The quotes are required even for text that looks like a number, so `pref string KEY
            // 5` is refused.
            if (cmd.prefType == PrefType::String)
                return cmd.value.quoted ? "" : "write a string value in double quotes";
            // 3000000000 is refused as an int but accepted as a float; 2.5 only as a float.
            if (auto n = ParseNumber(cmd.value.text);
                !n ||
                (cmd.prefType == PrefType::Int && (*n != std::floor(*n) || *n < INT_MIN || *n > INT_MAX)) ||
                std::fabs(*n) > FLT_MAX)
                return "'" + cmd.value.text + "' is not " +
                       (cmd.prefType == PrefType::Int ? "a whole number from -2147483648 to 2147483647"
                                                      : "a number in the range of a float");
            return {};
        case Verb::Fps:
            if (cmd.numbers[0] > kMaxFps) return fmt::format("fps must be at most {}", kMaxFps);
            // The N slot lets 0 through, which suits "frames" but not a frame rate.
            return cmd.numbers[0] > 0 ? "" : "fps must be above 0";
        case Verb::Frames:
            return cmd.numbers[0] > kMaxFramesPerLine
                       ? fmt::format("at most {} frames a line (an hour at 60 fps)", kMaxFramesPerLine)
                       : "";
        case Verb::Seconds:
        case Verb::RealSeconds:
            return cmd.numbers[0] > kMaxWaitSeconds
                       ? fmt::format("at most {} seconds a line", kMaxWaitSeconds)
                       : "";
        case Verb::Key:
        case Verb::Touch:
            // The slot has already limited the words, so the final case can only be "up". "move"
            // comes only from "touch", as "key" does not offer it.
            cmd.phase = choice == "down" ? Phase::Down : choice == "move" ? Phase::Move : Phase::Up;
            return {};
        case Verb::Expect:
            // These checks compare with a number, so a text is refused while parsing. Others with
            // a VALUE slot, such as "field" or "pref", may be compared with text and are not
            // tested here.
            if ((cmd.check == Check::Fill || cmd.check == Check::TimeScale || cmd.check == Check::Distance ||
                 cmd.check == Check::Count) &&
                !ParseNumber(cmd.value.text))
                return "'" + cmd.value.text + "' is not a number";
            if ((cmd.check == Check::Position || cmd.check == Check::Rotation) && cmd.op != CompareOp::Eq &&
                cmd.op != CompareOp::Ne && cmd.op != CompareOp::Near)
                return "a position or rotation takes == != or ~=";
            if (cmd.check == Check::Text && cmd.op == CompareOp::Near)
                return "~= compares numbers, not texts";
            return {};
        default:
            return {};
    }
}

/// Parses one line of words; the empty string when it is a valid command.
std::string ParseWords(const std::vector<Token>& words, Command& cmd) {
    // Needs at least one word; ParseScript skips lines without any. "expect" has no row in
    // kCommands, so its lookup gives null here and is replaced from kChecks.
    const Form* form = FindForm(kCommands, words[0].text);
    if (words[0].text == "expect") {
        if (words.size() < 2) return "expect what? (" + FormList(kChecks) + ")";
        form = FindForm(kChecks, words[1].text);
        if (!form) return "no check named '" + words[1].text + "' (" + FormList(kChecks) + ")";
    }
    if (!form) return "no command named '" + words[0].text + "' (" + FormList(kCommands) + ", expect)";
    // A command with several forms takes the first its words fit; none fitting, each says why.
    const Form* last = form + 1;
    // The test on the verb keeps a row of kChecks from being compared with the end of kCommands, a
    // different array.
    if (form->verb != Verb::Expect)
        while (last < std::end(kCommands) && last->word == form->word) ++last;
    std::string errors;
    for (const Form* f = form; f < last; ++f) {
        // Each form starts from a fresh copy, so what a failed form had already stored does not
        // leak into the next.
        Command attempt = cmd;
        attempt.verb = f->verb;
        attempt.check = f->check;
        SlotReader reader(words, attempt);
        const std::string error = reader.Read(*f);
        if (error.empty()) {
            cmd = std::move(attempt);
            // The first form whose slots fit is final: if its meaning is refused, later forms are
            // not tried. `click 10 20` has too many words for the first form and so reaches "click
            // X Y".
            return CheckMeaning(cmd, reader.choice());
        }
        errors += (errors.empty() ? "" : "; or ") + error;
    }
    return errors;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

// On failure, out holds the words before the fault and codeLength stays the full line, as no
// comment start was found. On success, error is left untouched.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error, size_t* codeLength) {
    out.clear();
    if (codeLength) *codeLength = line.size();
    size_t i = 0;
    // Reads line[i] unchecked, so callers test i against the size first. Counting '\r' as a space
    // lets files with Windows line ends parse alike.
    const auto space = [&] { return line[i] == ' ' || line[i] == '\t' || line[i] == '\r'; };
    while (i < line.size()) {
        if (space()) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            if (codeLength) *codeLength = i;
            break;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            for (++i;; ++i) {
                if (i >= line.size()) return error = "a double quote is not closed", false;
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                    t.text += '\n';
                    ++i;
                    continue;
                }
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                t.text += line[i];
            }
            ++i;
            if (i < line.size() && !space() && line[i] != '#')
                return error = "a closing double quote must end its word", false;
        } else {
            // A '#' ends the word and starts a comment even without a space before it: `load
            // Main#x` gives "load" and "Main". Inside quotes it is ordinary text.
            for (; i < line.size() && !space() && line[i] != '#'; ++i) {
                if (line[i] == '"') return error = "a double quote inside a word", false;
                t.text += line[i];
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

Script ParseScript(std::string_view source) {
    Script script;
    std::vector<Token> words;
    std::string error;
    int number = 0;
    // pos may equal the size, so a source ending in a newline gives one more empty line, which is
    // skipped. Without that newline, pos ends up one past the size and the loop stops.
    for (size_t pos = 0; pos <= source.size();) {
        size_t newline = source.find('\n', pos);
        if (newline == std::string_view::npos) newline = source.size();
        const std::string_view raw = source.substr(pos, newline - pos);
        pos = newline + 1;
        Command cmd;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the source.
        cmd.line = ++number;
        size_t codeLength = 0;
        const bool tokenized = Tokenize(raw, words, error, &codeLength);
        cmd.text = std::string(Trim(raw.substr(0, codeLength)));
        if (tokenized && words.empty()) continue;
        // error is shared between lines but never stale: it is either overwritten here or was just
        // set by the failed Tokenize.
        if (tokenized) error = ParseWords(words, cmd);
        if (error.empty())
            script.commands.push_back(std::move(cmd));
        else
            script.errors.push_back({cmd.line, cmd.text, error});
    }
    return script;
}

}  // namespace engine::script
