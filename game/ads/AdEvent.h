#pragma once
// The events the ads raise for the screens (reward completions, ad shown and closed, banner moves).
// A screen holds the Subscription it got: when the screen is destroyed the subscription goes with it,
// so a dead screen is never called. A listener that throws is logged and the others still run; each
// listener is called once per Invoke. Everything runs on the main loop.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace game {

template <class... A>
class AdEvent {
    struct Listener {
        uint64_t id;
        std::function<void(A...)> fn;
    };
    struct List {
        std::vector<Listener> listeners;
        uint64_t next = 1;
    };

  public:
    /// Ends its listener's subscription when destroyed. A copy subscribes nothing (a copied screen
    /// subscribes for itself when it starts).
    class Subscription {
      public:
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) {
            Reset();
            return *this;
        }
        Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                Reset();
                list_ = std::move(o.list_);
                id_ = std::exchange(o.id_, 0);
            }
            return *this;
        }
        ~Subscription() { Reset(); }

        void Reset() {
            if (auto list = list_.lock()) {
                auto& ls = list->listeners;
                for (size_t i = 0; i < ls.size(); ++i)
                    if (ls[i].id == id_) {
                        ls.erase(ls.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
            }
            list_.reset();
            id_ = 0;
        }
        bool active() const { return !list_.expired() && id_ != 0; }

      private:
        friend class AdEvent;
        Subscription(std::weak_ptr<List> list, uint64_t id) : list_(std::move(list)), id_(id) {}
        std::weak_ptr<List> list_;
        uint64_t id_ = 0;
    };

    AdEvent() : list_(std::make_shared<List>()) {}
    /// A copied owner starts without listeners.
    AdEvent(const AdEvent&) : AdEvent() {}
    AdEvent& operator=(const AdEvent&) { return *this; }

    [[nodiscard]] Subscription Subscribe(std::function<void(A...)> fn) {
        const uint64_t id = list_->next++;
        list_->listeners.push_back({id, std::move(fn)});
        return Subscription(list_, id);
    }

    /// Calls every listener subscribed before the call and still subscribed when its turn comes.
    void Invoke(A... args) const {
        if (list_->listeners.empty()) return;
        std::vector<uint64_t> ids;
        ids.reserve(list_->listeners.size());
        for (const Listener& l : list_->listeners) ids.push_back(l.id);
        const std::shared_ptr<List> keep = list_;  // a listener may destroy the event's owner
        for (uint64_t id : ids) {
            std::function<void(A...)> fn;
            for (const Listener& l : keep->listeners)
                if (l.id == id) fn = l.fn;
            if (!fn) continue;
            try {
                fn(args...);
            } catch (const std::exception& e) {
                engine::Log().error("ads: a listener failed: {}", e.what());
            } catch (...) {
                engine::Log().error("ads: a listener failed");
            }
        }
    }

    size_t listenerCount() const { return list_->listeners.size(); }

  private:
    std::shared_ptr<List> list_;
};

}  // namespace game
