#pragma once
// Routes command ids to the handler of the subsystem that carries them out.
// A command without a handler (its feature is not built yet) tells the user
// so instead of doing nothing.

#include <functional>
#include <map>

class CommandRouter {
public:
    using Handler = std::function<void()>;
    // A command that carries a number with it (a channel number, say).
    using NumberHandler = std::function<void(int)>;

    void setHandler(int id, Handler handler) { handlers_[id] = std::move(handler); }
    void setNumberHandler(int id, NumberHandler handler) {
        numberHandlers_[id] = std::move(handler);
    }
    void clearHandler(int id) {
        handlers_.erase(id);
        numberHandlers_.erase(id);
    }
    bool hasHandler(int id) const { return handlers_.count(id) != 0; }

    // What runs for a command without a handler.
    void setFallback(std::function<void(int)> fallback) { fallback_ = std::move(fallback); }

    // Runs the command's handler, or the fallback. Returns true when a handler ran.
    bool dispatch(int id) const {
        auto it = handlers_.find(id);
        if (it != handlers_.end() && it->second) {
            it->second();
            return true;
        }
        if (fallback_)
            fallback_(id);
        return false;
    }

    // The same for a command with a number.
    bool dispatch(int id, int number) const {
        auto it = numberHandlers_.find(id);
        if (it != numberHandlers_.end() && it->second) {
            it->second(number);
            return true;
        }
        if (fallback_)
            fallback_(id);
        return false;
    }

private:
    std::map<int, Handler> handlers_;
    std::map<int, NumberHandler> numberHandlers_;
    std::function<void(int)> fallback_;
};
