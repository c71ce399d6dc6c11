#pragma once

#include <string>
#include <vector>

#include "lathe/Vector2.h"

namespace lathe {

// The commissions a player can take on, assets/lathe/orders.json, in the order they unlock:
//   { "orders": [ { "id": "pawn", "name": "Pawn", "chisels": [0, 3],
//                   "stars": [0.6, 0.75, 0.88],
//                   "profile": [[x, radius], ...] }, ... ] }
// "profile" is the target's radius along the blank, left to right, in the blank's own units (x from
// minus to plus the blank's half length, radius up to the blank's); where it starts or ends with a
// radius of 0 the piece is parted off there. "stars" are the scores (0 ... 1, rising) that earn one, two
// and three stars; "chisels" the chisel numbers the order is meant to be turned with. A damaged entry is
// left out with one log line; a damaged or missing file leaves no orders.
class OrderList {
public:
    struct Order {
        std::string id;
        std::string name;
        std::vector<Vector2> profile;
        std::vector<int> chisels;
        std::vector<float> stars{0.6f, 0.75f, 0.88f};
    };

    std::vector<Order> orders;

    static constexpr const char* kDefaultPath = "lathe/orders.json";

    static bool Parse(const std::string& text, const std::string& fileName, OrderList& out);
    static bool Read(const std::string& relative, OrderList& out);
    // The shipped list, read once.
    static const OrderList& Shipped();
};

}  // namespace lathe
