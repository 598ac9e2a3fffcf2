/*
 * Holds the process-wide ad and consent SDK pointers, the key/value extras of an ad request, and a
 * queue that carries callbacks from the threads that post them to the one that drains it.
 */
#include "engine/ads/AdSdk.h"

#include <utility>

#include "engine/ads/CallbackQueue.h"
#include "engine/ads/ConsentSdk.h"

namespace engine::ads {

namespace {
AdSdk* g_adSdk = nullptr;
ConsentSdk* g_consentSdk = nullptr;
}  // namespace

void AdRequest::AddExtra(std::string key, std::string value) {
    // A repeated key overwrites its value in place, so each key added here has one entry.
    for (auto& [k, v] : extras_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    extras_.emplace_back(std::move(key), std::move(value));
}

std::string AdRequest::Extra(std::string_view key) const {
    for (const auto& [k, v] : extras_)
        if (k == key) return v;
    // An absent key reads the same as one stored with an empty value.
    return {};
}

AdSdk* AdSdk::Installed() {
    return g_adSdk;
}

// Returns the previous pointer so a caller can reinstall it later; neither one is deleted here.
AdSdk* AdSdk::Install(AdSdk* sdk) {
    return std::exchange(g_adSdk, sdk);
}

ConsentSdk* ConsentSdk::Installed() {
    return g_consentSdk;
}

ConsentSdk* ConsentSdk::Install(ConsentSdk* sdk) {
    return std::exchange(g_consentSdk, sdk);
}

void CallbackQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(fn));
}

size_t CallbackQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return 0;
        // Taking the whole batch under the lock lets the callbacks run after its release; one that
        // calls Post adds to queued_, which waits for the next Drain.
        running_.swap(queued_);
    }
    const size_t ran = running_.size();
    for (auto& fn : running_) fn();
    running_.clear();
    return ran;
}

size_t CallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

CallbackQueue& CallbackQueue::Main() {
    static CallbackQueue queue;
    return queue;
}

}  // namespace engine::ads
