/*
 * Checks the connection by pinging an address and reporting through a callback whether the reply
 * came fast enough. CheckInternetConnection admits one check at a time through busy, and the
 * Measure routine polls the ping until it is done or tempTime reaches timeOut.
 */
#include "game/ads/InternetConnectivity.h"

#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"

namespace game {

InternetConnectivity* InternetConnectivity::_instance = nullptr;

namespace {
constexpr float kPollSeconds = 0.05f;
}

InternetConnectivity::~InternetConnectivity() {
    if (_instance == this) _instance = nullptr;
}

void InternetConnectivity::Awake() {
    const engine::RemoteSettings& remote = engine::RemoteSettings::Current();
    // A remote value replaces the scene's threshold; without the key the scene's value stays.
    if (remote.HasKey("pingThreshold")) ping = remote.GetInt("pingThreshold", ping);
    // The first instance to wake stays the shared one until it is destroyed.
    if (!_instance) _instance = this;
}

void InternetConnectivity::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void InternetConnectivity::CheckInternetConnection(Callback callback) {
    // A call during a running check is dropped, and its callback is never run.
    if (busy) return;
    busy = true;
    CheckPing(address, std::move(callback));
}

void InternetConnectivity::CheckPing(std::string ip, Callback callback) {
    StartRoutine(Measure(std::move(ip), std::move(callback)));
}

engine::Routine InternetConnectivity::Measure(std::string ip, Callback callback) {
    const std::unique_ptr<engine::Ping> echo = engine::SendPing(ip);
    while (!echo->isDone() && tempTime < timeOut) {
        tempTime += engine().time().deltaTime;
        co_await engine::Seconds(kPollSeconds);
    }
    // busy and tempTime are both reset before the callback runs, so the callback may start the
    // next check itself; measured keeps this check's time for the test below.
    busy = false;
    engine::Log().debug("Ping is : {}", echo->time());
    const float measured = tempTime;
    tempTime = 0;
    if (!callback) co_return;
    // Reaching timeOut counts as no connection, whatever the echo says. Otherwise the reply time
    // must lie from 0 up to but not including ping: with ping at 100, 99 passes while 100 and -1
    // fail.
    if (timeOut > measured)
        callback(echo->time() >= 0 && echo->time() < ping, *echo);
    else
        callback(false, *echo);
}

void InternetConnectivity::Describe(engine::ClassBuilder<InternetConnectivity>& c) {
    using engine::FieldKind;
    c.Field("timeOut", &InternetConnectivity::timeOut)
        .Field("ping", &InternetConnectivity::ping)
        .Field("address", &InternetConnectivity::address)
        .Field("tempTime", &InternetConnectivity::tempTime, FieldKind::State)
        .Field("busy", &InternetConnectivity::busy, FieldKind::State);
}

AIRLIFT_REGISTER(InternetConnectivity);

}  // namespace game
