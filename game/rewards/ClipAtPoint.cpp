#include "game/rewards/ClipAtPoint.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
/// Kept a little past the clip's end, so the tail is not cut by a late frame.
constexpr float kTailSeconds = 0.1f;
}  // namespace

void PlayClipAtPoint(engine::Engine& engine, const engine::AudioClip* clip, engine::Vec3 at) {
    if (!clip) return;
    engine::GameObject& carrier = engine.CreateObject("OneShotAudio");
    carrier.transform().SetPosition(at);
    carrier.AddComponent<engine::AudioSource>().PlayOneShot(clip);
    engine.Destroy(&carrier, clip->length() + kTailSeconds);
}

engine::Vec3 MainCameraPosition(const engine::Engine& engine) {
    std::vector<engine::Camera*> cameras;
    engine.FindObjectsOfType(cameras);
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : cameras)
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best ? best->transform().position() : engine::Vec3(0);
}

}  // namespace game
