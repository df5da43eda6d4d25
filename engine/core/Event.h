#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/GuardedCall.h"

namespace engine {

struct EventToken {
    uint64_t id = 0;
    bool IsSet() const { return id != 0; }
};

// A list of callbacks. Raising is safe while handlers subscribe or unsubscribe (themselves included):
// handlers added during a raise are first called by the next raise; removed ones are skipped at once.
// Handlers are game code, so each is called through the engine's guard.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token{++nextId_};
        handlers_.push_back({token.id, std::move(handler)});
        return token;
    }

    void Unsubscribe(EventToken& token) {
        if (!token.IsSet()) return;
        for (auto& entry : handlers_) {
            if (entry.id == token.id) {
                entry.id = 0;
                needsCompaction_ = true;
                break;
            }
        }
        token = {};
        Compact();
    }

    // A handler that fails is logged and the others still hear the event.
    void Raise(Args... args) {
        ++raising_;
        // The deque keeps elements in place when handlers are added, so the running one stays valid.
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].id != 0) GuardedCall([&] { handlers_[i].handler(args...); });
        }
        --raising_;
        Compact();
    }

    void Clear() {
        for (auto& entry : handlers_) entry.id = 0;
        needsCompaction_ = true;
        Compact();
    }

    size_t count() const {
        size_t n = 0;
        for (const auto& entry : handlers_) n += entry.id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };

    void Compact() {
        if (raising_ > 0 || !needsCompaction_) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        needsCompaction_ = false;
    }

    std::deque<Entry> handlers_;
    uint64_t nextId_ = 0;
    int raising_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
