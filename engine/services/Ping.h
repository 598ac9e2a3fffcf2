#pragma once
// The ping facility: send one echo to an IPv4 address, poll for completion, read the reply time.
// The game's builds install the simulated service: it answers after a configured reply time on the
// engine's real clock and sends nothing over the network.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Installed.h"

namespace engine {

/// One echo request.
class Ping {
  public:
    virtual ~Ping() = default;
    const std::string& ip() const { return ip_; }
    virtual bool isDone() const = 0;
    /// Reply time in milliseconds; -1 while no answer has arrived.
    virtual int time() const = 0;

  protected:
    explicit Ping(std::string ip) : ip_(std::move(ip)) {}

  private:
    std::string ip_;
};

class PingService : public Installable<PingService> {
  public:
    virtual ~PingService() = default;
    virtual std::unique_ptr<Ping> Send(std::string_view ip) = 0;
};

/// Sends through the installed service; without one, a ping that never answers.
std::unique_ptr<Ping> SendPing(std::string_view ip);

/// Answers every echo after replyMs milliseconds of the given clock (seconds), or never when
/// answers is false. The clock is the engine's real time in the game and in tests.
class SimulatedPingService final : public PingService {
  public:
    explicit SimulatedPingService(std::function<double()> nowSeconds) : now_(std::move(nowSeconds)) {}
    std::unique_ptr<Ping> Send(std::string_view ip) override;

    int replyMs = 40;
    bool answers = true;
    int sent = 0;

  private:
    std::function<double()> now_;
};

}  // namespace engine
