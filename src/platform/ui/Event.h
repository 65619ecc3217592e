#pragma once
// An event of a form or control: the handlers connected to it run in the order they were
// connected, synchronously, each time the event is raised. Arguments VB passes by reference
// (Cancel, KeyAscii) are declared as references, so a handler can change them.
//
// Raising works on a copy of the handler list: a handler may connect further handlers or raise
// the same event again (re-entrance through DoEvents, as in VB) without disturbing the raise in
// progress.
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Connect(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool Connected() const { return !handlers_.empty(); }

    void operator()(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ui
