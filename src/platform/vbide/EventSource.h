#pragma once
// A source of IDE events: sinks subscribe and unsubscribe; raising calls every subscribed sink
// in the order of subscription. A sink that unsubscribes (itself or another) while an event is
// being raised is not called any more for it.
#include <algorithm>
#include <vector>

namespace vbide {

template <class Sink>
class EventSource {
public:
    void Subscribe(Sink* sink) {
        if (sink && !Subscribed(sink)) sinks_.push_back(sink);
    }
    void Unsubscribe(Sink* sink) { std::erase(sinks_, sink); }
    bool Subscribed(const Sink* sink) const {
        return std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end();
    }
    bool Empty() const { return sinks_.empty(); }

    template <class Call>
    void Raise(Call&& call) const {
        std::vector<Sink*> current = sinks_;
        for (Sink* sink : current)
            if (Subscribed(sink)) call(*sink);
    }

private:
    std::vector<Sink*> sinks_;
};

}  // namespace vbide
