#pragma once
// Runs a parsed script against a running engine, between frames: nothing here is on a frame path,
// and an engine without a script never meets this code.
//
// Output, one line each: `ok N TEXT` or `FAIL N TEXT: found ...` per expect, `ERROR N TEXT: why`
// for a line that cannot run (the run stops there), `note N TEXT: ...` for things worth knowing,
// and last `P passed, F failed` (a line that could not run counts as failed).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/script/Resolver.h"
#include "engine/script/ScriptParser.h"

namespace engine {
class RecordingWebOpener;
}

namespace engine::script {

/// The engine a script drives and the recorders it checks effects against.
struct ScriptHost {
    Engine* engine = nullptr;
    /// Names of the clips started so far, oldest first; without it played checks cannot run.
    std::function<std::vector<std::string>()> soundsPlayed;
    /// Addresses opened so far; without it opened checks cannot run.
    const RecordingWebOpener* web = nullptr;
    /// Puts a left mouse button press or release at screen pixels (origin bottom left) into the
    /// platform's event queue, for the next frame to read; without it `click X Y` touches the
    /// engine's input directly, as the mouse's touch.
    std::function<void(Vec2 at, bool down)> mouseButton;
    /// Writes what the window shows to a PNG file (false when it cannot); without it `screenshot`
    /// cannot run.
    std::function<bool(const std::string& file)> screenshot;
};

class ScriptRunner {
  public:
    ScriptRunner(const ScriptHost& host, std::ostream& out);

    /// Runs every command in order. True when every expect passed and every line ran. A script with
    /// parse errors runs nothing: each error is reported.
    bool Run(const Script& script);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    /// Frame time of `frames`, `seconds` and `realseconds`.
    double frameTime() const { return frameTime_; }

  private:
    /// What running one line gave: ran (no check), a passed or failed check, or an error.
    struct Outcome {
        enum Kind { Ran, Pass, Fail, Error } kind = Ran;
        std::string detail;
    };
    static Outcome Ran() { return {}; }
    static Outcome Error(std::string why) { return {Outcome::Error, std::move(why)}; }
    static Outcome Checked(const Value& actual, CompareOp op, const Token& expected,
                           double tolerance = kTolerance);

    Outcome Execute(const Command& cmd);
    Outcome Expect(const Command& cmd);
    Outcome SetStatic(const Command& cmd);
    Outcome SetField(const Command& cmd);
    Outcome Call(const Command& cmd);
    Outcome CheckResult(const Command& cmd);
    Outcome PlaceObject(const Command& cmd);
    Outcome CheckSpace(const Command& cmd);
    Outcome CheckAnim(const Command& cmd);
    Outcome CheckSound(const Command& cmd);
    Outcome PushButton(const Command& cmd);
    Outcome AdvanceGameTime(double seconds);
    Outcome CheckWidget(const Command& cmd);
    Outcome CheckEffect(const Command& cmd);
    void RunFrames(long long count);
    void Report(const Command& cmd, const Outcome& outcome);
    void Print(std::string_view tag, int line, const std::string& text, const std::string& detail);

    ScriptHost host_;
    Engine& engine_;
    Resolver resolve_;
    std::ostream& out_;
    double frameTime_ = 1.0 / 60.0;
    size_t soundMark_ = 0;
    size_t webMark_ = 0;
    /// What the last `call` returned, for `expect result`; empty before any call.
    std::optional<Value> result_;
    std::string resultOf_;
    int passed_ = 0;
    int failed_ = 0;
};

/// Reads, parses and runs a script file, printing to out. Returns the exit code: 0 when every
/// check passed, 1 when one failed or a line could not run, 2 when the file cannot be read.
int RunScriptFile(const std::filesystem::path& file, const ScriptHost& host, std::ostream& out);

}  // namespace engine::script
