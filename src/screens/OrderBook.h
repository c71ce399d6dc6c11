#pragma once

#include <string>

#include "lathe/Contour.h"
#include "lathe/OrderList.h"

namespace screens {

// The player's orders: which one is on the lathe, the stars each has earned (kept in the preferences
// as "orderStars." + the order's id, 0 to 3, the best result kept), which are open (the first, and
// each one after an order with a star), and the result of the last piece handed in. Free carving
// (the menu's Play) has no order on the lathe.
class OrderBook {
public:
    OrderBook() = delete;

    struct Result {
        int order = -1;  // -1: no result yet
        int percent = 0;
        int stars = 0;
        bool best = false;  // better than the stars kept before
    };

    static constexpr const char* kStarsKeyPrefix = "orderStars.";

    // The order list in use (the shipped one unless a test sets another).
    static const lathe::OrderList& List();
    static void SetList(const lathe::OrderList* list);

    // The order on the lathe, or -1 for free carving.
    static int Playing() { return playing_; }
    static const lathe::OrderList::Order* PlayingOrder();
    // Puts order `index` on the lathe (-1: free carving); an order that is not open is refused.
    static bool Play(int index);

    static int Stars(int index);
    static bool Unlocked(int index);
    // The order after `index` when it is open, else -1.
    static int NextOpen(int index);

    // Scores the piece's profile against the order on the lathe, keeps its stars and remembers the
    // result; without an order, a result with order -1.
    static Result HandIn(const lathe::Contour& profile, lathe::Vector2 blank);
    static const Result& LastResult() { return last_; }
    static void ForgetResult();

private:
    static inline int playing_ = -1;
    static Result last_;
    static inline const lathe::OrderList* list_ = nullptr;
};

}  // namespace screens
