#pragma once
// The engine: owns the scenes, the time, the lifecycle (dispatch lists and destroy queues), scheduled
// calls, routines and the subsystems (physics, input, audio, rendering) that plug into the frame.
//
// One frame, in order:
//   subsystems' BeginFrame (input) -> Start of new components -> fixed steps (FixedUpdate, then each
//   subsystem's FixedStep: physics and contacts) -> Start -> Update -> scheduled calls -> routines ->
//   LateUpdate -> subsystems' EndFrame (render) -> deferred destroys -> pending scene load.
//
// An idle frame allocates nothing: the lists keep their capacity and removed entries are compacted
// in place.
//
// Destroy takes an object out of the frame at once (no more Start, Update, LateUpdate, FixedUpdate,
// scheduled calls or routine steps) but keeps it in the scene, findable by pointer, until the end of
// the frame, when its components get OnDisable and OnDestroy and it is freed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace engine {

class PreferenceStore;
class Input;
class AudioSystem;
class UISystem;
class RenderWorld;
class PhysicsWorld;

/// A part of the engine that hooks into the frame. All hooks are optional.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    /// Start of a frame, before any component runs (input polling).
    virtual void BeginFrame(Engine&) {}
    /// Right after input is latched for the frame (UI pointer routing).
    virtual void InputReady(Engine&) {}
    /// After the components' FixedUpdate of one fixed step (physics step and contact dispatch).
    virtual void FixedStep(Engine&, float /*dt*/) {}
    /// After LateUpdate (rendering, audio fades).
    virtual void EndFrame(Engine&) {}
    /// A scene has been built and its objects enabled.
    virtual void SceneLoaded(Engine&, Scene&) {}
};

class Engine {
  public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The engine of this run (the most recently created one). Static helpers of the game use it.
    static Engine& Current();
    [[nodiscard]] static bool HasCurrent();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    WallClock& wallClock() { return wallClock_; }
    Input& input() { return *input_; }
    /// Built-in: audio sources, listener volume and pause; a platform backend plugs in under it.
    AudioSystem& audio() { return *audio_; }
    /// Built-in: canvases, widgets and pointer routing.
    UISystem& ui() { return *ui_; }
    /// Built-in: the live cameras, lights, mesh renderers and particle emitters a renderer draws.
    RenderWorld& render() { return *render_; }
    /// The physics world stepping this engine's bodies (it names itself here); null when the run
    /// has none.
    PhysicsWorld* physics() const { return physics_; }
    /// Window size in pixels (the platform sets it; 1280x720 headless).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    /// The preference store; the app or test installs one before scenes load.
    PreferenceStore& prefs();
    void SetPrefs(std::unique_ptr<PreferenceStore> store);
    [[nodiscard]] bool HasPrefs() const { return prefs_ != nullptr; }
    /// Stages of the components and objects and the moves between them (the object model uses it).
    Lifecycle& lifecycle() { return lifecycle_; }

    /// Subsystems run in the order added; the engine does not own them.
    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);

    // --- frames ---
    /// Runs one frame whose real length is realDt seconds (clamped to maximumDeltaTime).
    void RunFrame(double realDt);
    /// Runs one frame timed by the given clock (the desktop loop).
    void RunFrame(Clock& clock);

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(std::string_view name) const;
    /// Names of every registered scene, sorted (for tools and tests that walk them all).
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    /// Replaces the active scene at the end of this frame; an unknown name logs and loads the fallback.
    void LoadScene(std::string_view name);
    /// Loads a scene right now (between frames: start-up, tests). Asked during a frame or a load, it
    /// logs and waits for the end of the frame like LoadScene, since the caller would be freed under it.
    void LoadSceneNow(std::string_view name);
    /// Scene loaded instead of an unknown one; empty keeps the current scene.
    void SetFallbackScene(std::string name) { fallbackScene_ = std::move(name); }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Moves a root object (with its children) to the persistent scene. Objects parented under it
    /// later join it there.
    void DontDestroyOnLoad(GameObject& obj);
    /// Destroys every object of the persistent scene now (between frames), so a run can start over
    /// without the survivors of earlier loads. False, doing nothing, during a frame or a load.
    [[nodiscard]] bool ClearPersistentObjects();

    // --- objects ---
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Deep copy of an object, its children and components; references inside the copied tree (fields
    /// in the class tables, and members with a retarget hook such as UI bindings) point to the copies.
    /// Under a parent the copy keeps the original's local placement; without one it is a root of the
    /// active scene where the original stands in the world.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Destroys the object (and its children) at the end of the frame, or after delay game seconds.
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c);

    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy()) || o.destroyed()) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachObject([&](GameObject& o) {
            if ((!includeInactive && !o.activeInHierarchy()) || o.destroyed()) return;
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        });
    }
    /// First active object with this name; null when none.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    /// Any object with this name, active or not.
    [[nodiscard]] GameObject* FindIncludingInactive(std::string_view name) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// Calls f on every object of the persistent and the active scene.
    void ForEachObject(const std::function<void(GameObject&)>& f) const;

    /// Components in the Update (kCbUpdate), LateUpdate or FixedUpdate list now.
    size_t dispatchCount(CallbackBits list) const { return lifecycle_.dispatchCount(list); }

    // --- scheduled calls ---
    void Schedule(Component& owner, const Operation& op, float delay);
    /// Drops the owner's pending calls: all of them, or only those of `op` when it is not empty.
    void CancelScheduled(Component& owner, std::string_view op = {});
    [[nodiscard]] bool IsScheduled(const Component& owner, std::string_view op) const;
    size_t pendingCallCount() const;

    // --- routines ---
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    size_t routineCount() const;

    // --- application ---
    /// Focus loss or minimise (true) and return (false): OnApplicationPause on every component.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    /// Runs OnApplicationQuit on every component and marks the run for ending.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

  private:
    friend class PhysicsWorld;  // registers itself as the engine's world
    void BuildScene(std::string_view name);
    void UnloadScene(Scene& scene);
    void DropReleasedObjects();
    void ForEachComponentWith(uint32_t mask, const std::function<void(Component&)>& f);

    Time time_;
    WallClock wallClock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<RenderWorld> render_;
    std::unique_ptr<Timers> timers_;
    PhysicsWorld* physics_ = nullptr;
    Lifecycle lifecycle_;
    Vec2 screenSize_{1280, 720};
    std::unique_ptr<PreferenceStore> prefs_;
    std::vector<Subsystem*> subsystems_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::string fallbackScene_;
    double fixedAccumulator_ = 0;
    double lastClockTime_ = -1;

    bool appPaused_ = false;
    bool quitRequested_ = false;
    bool busy_ = false;  // inside a frame or a load: swapping scenes now would free a caller
};

}  // namespace engine
