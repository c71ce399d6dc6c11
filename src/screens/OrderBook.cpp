/*
 * Decides which order may be carved and turns a handed-in profile into stars, all through static
 * state, so the choice and the last result outlast the screen that made them. Whether an order is
 * open is not stored anywhere: it is worked out from the kept stars of the order before it. Play
 * has to come before HandIn, which scores against the order chosen there.
 */
#include "screens/OrderBook.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "lathe/ProfileMatch.h"

namespace screens {

OrderBook::Result OrderBook::last_;

void OrderBook::ForgetResult() {
    last_ = Result{};
}

const lathe::OrderList& OrderBook::List() {
    return list_ ? *list_ : lathe::OrderList::Shipped();
}

void OrderBook::SetList(const lathe::OrderList* list) {
    list_ = list;
    // The index and the result refer to the old list, so both are dropped with it. Only the
    // pointer is kept: the caller's list must live as long as it is in use, and null brings back
    // the shipped one.
    playing_ = -1;
    last_ = Result{};
}

const lathe::OrderList::Order* OrderBook::PlayingOrder() {
    const auto& orders = List().orders;
    if (playing_ < 0 || static_cast<std::size_t>(playing_) >= orders.size())
        return nullptr;
    return &orders[static_cast<std::size_t>(playing_)];
}

bool OrderBook::Play(int index) {
    if (index < 0) {
        playing_ = -1;
        return true;
    }
    if (!Unlocked(index)) {
        engine::Debug::Log("orders: order " + std::to_string(index) + " is not open; free carving instead");
        playing_ = -1;
        return false;
    }
    playing_ = index;
    return true;
}

int OrderBook::Stars(int index) {
    const auto& orders = List().orders;
    if (index < 0 || static_cast<std::size_t>(index) >= orders.size())
        return 0;
    const int kept =
        engine::PlayerPrefs::GetInt(kStarsKeyPrefix + orders[static_cast<std::size_t>(index)].id, 0);
    return std::clamp(kept, 0, 3);
}

bool OrderBook::Unlocked(int index) {
    const auto& orders = List().orders;
    if (index < 0 || static_cast<std::size_t>(index) >= orders.size())
        return false;
    return index == 0 || Stars(index - 1) >= 1;
}

int OrderBook::NextOpen(int index) {
    // After the last order, Unlocked's range check fails and the answer is -1.
    return Unlocked(index + 1) ? index + 1 : -1;
}

OrderBook::Result OrderBook::HandIn(const lathe::Contour& profile, lathe::Vector2 blank) {
    Result r;
    if (const lathe::OrderList::Order* o = PlayingOrder()) {
        const float score = lathe::ProfileMatch::Score(profile, o->profile, blank);
        r.order = playing_;
        // The small addition keeps rounding errors from costing a percent: 57.99999 floors to 58,
        // while 57.9 stays 57.
        r.percent = static_cast<int>(std::floor(score * 100.0f + 1e-4f));
        r.stars = lathe::ProfileMatch::Stars(score, o->stars);
        // Read before the new stars are stored, or the result would be compared with itself. With
        // 2 kept, another 2 changes nothing and 3 replaces it.
        const int before = Stars(playing_);
        r.best = r.stars > before;
        if (r.best)
            engine::PlayerPrefs::SetInt(kStarsKeyPrefix + o->id, r.stars);
        engine::Debug::Log("orders: " + o->name + " handed in at " + std::to_string(r.percent) + "%, " +
                           std::to_string(r.stars) + " stars");
    }
    // Also done without an order, so an earlier order's result does not linger after free carving.
    last_ = r;
    return r;
}

}  // namespace screens
