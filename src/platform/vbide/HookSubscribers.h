#pragma once
// The subscribers of a hook: each gets a number to unsubscribe with; raising calls those
// subscribed when it starts, in the order they subscribed, skipping any that unsubscribed
// meanwhile.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vbide {

template <class Handler>
class HookSubscribers {
public:
    long Add(Handler handler) {
        entries_.push_back({++last_, std::move(handler)});
        return last_;
    }
    void Remove(long id) {
        std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return entries_.empty(); }

    template <class Call>
    void Raise(Call&& call) const {
        const std::vector<Entry> current = entries_;
        for (const Entry& entry : current)
            if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; }))
                call(entry.handler);
    }

private:
    struct Entry {
        long id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    long last_ = 0;
};

}  // namespace vbide
