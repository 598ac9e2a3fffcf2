#pragma once
// Writes down every contact callback its object receives, as "TriggerEnter Ring/RingTag".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace physics_test {

class ContactRecorder : public engine::Behaviour<ContactRecorder> {
    AIRLIFT_CLASS(ContactRecorder)
  public:
    std::vector<std::string> log;
    /// Called after each recorded callback (tests use it to act from inside the dispatch).
    std::function<void(const engine::Contact&)> then;

    void OnTriggerEnter(const engine::Contact& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(const engine::Contact& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(const engine::Contact& c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(const engine::Contact& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const engine::Contact& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const engine::Contact& c) override { Note("CollisionExit", c); }

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    /// The log without the stay entries, in order.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.find("Stay") == std::string::npos) out.push_back(e);
        return out;
    }

  private:
    void Note(const char* what, const engine::Contact& c) {
        log.push_back(std::string(what) + " " + c.Other().name + "/" + c.Other().tag);
        if (then) then(c);
    }
};

}  // namespace physics_test
