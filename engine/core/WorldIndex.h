#pragma once
// What the world keeps so that a lookup by type or tag reads only the things of
// that type or tag, never every object: each list holds its entries in world
// order (the object's creation, then the component's place on it), which is
// the order a walk over the world would find them in.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <typename P>
class OrderedList {
public:
    struct Entry {
        uint64_t serial;  // the object's
        uint64_t seq;     // the component's, or 0 for an object
        P* item;          // null once removed, until the list is compacted
        bool before(uint64_t s, uint64_t q) const { return serial != s ? serial < s : seq < q; }
    };

    void insert(uint64_t serial, uint64_t seq, P* item) {
        ++version_;
        if (entries_.empty() || entries_.back().before(serial, seq)) {
            entries_.push_back({serial, seq, item});
            return;
        }
        auto at = std::lower_bound(entries_.begin(), entries_.end(), Entry{serial, seq, nullptr},
                                   [](const Entry& a, const Entry& b) { return a.before(b.serial, b.seq); });
        entries_.insert(at, {serial, seq, item});
    }

    void erase(uint64_t serial, uint64_t seq) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), Entry{serial, seq, nullptr},
                                   [](const Entry& a, const Entry& b) { return a.before(b.serial, b.seq); });
        if (at == entries_.end() || at->serial != serial || at->seq != seq || !at->item) return;
        ++version_;
        at->item = nullptr;
        // Removals come in bursts (a scene going away): compacting once half is
        // gone keeps each one cheap.
        if (++dead_ * 2 > entries_.size()) {
            std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
            dead_ = 0;
        }
    }

    void clear() {
        if (entries_.size() > dead_) ++version_;
        entries_.clear();
        dead_ = 0;
    }

    // Live entries in order; f returns true to stop.
    template <typename F>
    void each(F&& f) const {
        for (const Entry& e : entries_)
            if (e.item && f(e)) return;
    }
    bool empty() const { return entries_.size() == dead_; }
    // Changes with every insertion and removal.
    uint64_t version() const { return version_; }

private:
    std::vector<Entry> entries_;
    size_t dead_ = 0;
    uint64_t version_ = 0;
};

}  // namespace eng
