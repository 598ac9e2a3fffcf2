/*
 * Creates pings whose completion is worked out from a clock at each poll, with no timer or
 * callback. An installed service decides what a request returns; the fallback reuses the simulated
 * ping with answers switched off.
 */
#include "engine/services/Ping.h"

namespace engine {

namespace {

class SimulatedPing final : public Ping {
  public:
    SimulatedPing(std::string ip, std::function<double()> now, int replyMs, bool answers)
        : Ping(std::move(ip)), now_(std::move(now)), start_(now_()), replyMs_(replyMs), answers_(answers) {}
    // Clock seconds become milliseconds here: started at 2.0 with a 40 ms reply, it is pending at
    // 2.03 and done at 2.05.
    bool isDone() const override { return answers_ && (now_() - start_) * 1000.0 >= replyMs_; }
    int time() const override { return isDone() ? replyMs_ : -1; }

  private:
    // Must stay declared before start_, whose initialiser calls it.
    std::function<double()> now_;
    double start_;
    int replyMs_;
    bool answers_;
};

}  // namespace

std::unique_ptr<Ping> SendPing(std::string_view ip) {
    if (PingService* service = PingService::Installed()) return service->Send(ip);
    return std::make_unique<SimulatedPing>(
        std::string(ip), [] { return 0.0; }, 0, false);
}

std::unique_ptr<Ping> SimulatedPingService::Send(std::string_view ip) {
    ++sent;
    return std::make_unique<SimulatedPing>(std::string(ip), now_, replyMs, answers);
}

}  // namespace engine
