#pragma once
// Helpers shared by the engine tests: frames stepped by hand, a journal that test components write
// their callbacks to, and a capture of the engine log.
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace spdlog::sinks {
class sink;
}

namespace enginetest {

constexpr double kFrame60 = 1.0 / 60.0;

/// Runs n frames of dt real seconds each.
void RunFrames(engine::Engine& e, int n, double dt = kFrame60);

/// What the test components saw, in order ("Name:Callback").
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string_view who, std::string_view what);
    /// Entries that mention `part`, in order.
    std::vector<std::string> With(std::string_view part) const;
};

/// Writes every lifecycle callback of its object into a journal.
class Recorder : public engine::Behaviour<Recorder> {
    AIRLIFT_CLASS(Recorder)
  public:
    explicit Recorder(Journal& j) : journal(&j) {}
    Journal* journal;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(on)" : "Pause(off)"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(std::string_view what) { journal->Add(gameObject().name, what); }
};

/// Destroys its target from its Update on one frame.
class Destroyer : public engine::Behaviour<Destroyer> {
    AIRLIFT_CLASS(Destroyer)
  public:
    engine::GameObject* target = nullptr;
    int64_t onFrame = 1;
    void Update() override {
        if (engine().time().frameCount == onFrame) engine().Destroy(target);
    }
};

/// Collects what the engine logs while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    std::string text() const { return out_.str(); }

  private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::sinks::sink> sink_;
};

}  // namespace enginetest
