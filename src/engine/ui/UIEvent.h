#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks fired together: a button's click, a slider's value change, an event-trigger
// entry. Listeners run in the order they were added. A listener may add or remove listeners (or
// remove them all) while the event is firing; the change counts from the next Invoke.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener. An empty function is not added (returns 0).
    int AddListener(Listener fn) {
        if (!fn)
            return 0;
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
