/*
 * Turns the JSON text of an order list into Order records, keeping the usable entries and
 * reporting the others. Read fetches the text and hands it to Parse, which passes each entry to
 * ReadOrder and appends it only when no reason for refusal comes back. Shipped does this once for
 * the default path and shares the result.
 */
#include "lathe/OrderList.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"
#include "lathe/ContentNumbers.h"

namespace lathe {

using nlohmann::json;

namespace {

constexpr auto Number = &ContentNumbers::Number;

// Why the entry cannot be used, or empty.
std::string ReadOrder(const json& j, OrderList::Order& o) {
    if (!j.is_object())
        return "not an object";
    // The contains test must come first: indexing a const json object with a missing key is
    // undefined behaviour in nlohmann::json.
    if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
        return "no \"id\"";
    o.id = j["id"].get<std::string>();
    if (!j.contains("name") || !j["name"].is_string())
        return "no \"name\"";
    o.name = j["name"].get<std::string>();
    if (!j.contains("profile") || !j["profile"].is_array() || j["profile"].size() < 2 ||
        j["profile"].size() > 1000)
        return "\"profile\" needs 2 to 1000 points";
    for (const json& p : j["profile"]) {
        Vector2 v;
        if (!p.is_array() || p.size() != 2 || !Number(p[0], v.x) || !Number(p[1], v.y) || v.y < 0.0f)
            return "a profile point is not [x, radius] with a radius of 0 or more";
        // Equal x values pass, so a profile may step straight up or down: x of 0, 1, 1, 2 is
        // accepted, while 0, 1, 0.5 is refused at the third point.
        if (!o.profile.empty() && v.x < o.profile.back().x)
            return "the profile goes back along the axis";
        o.profile.push_back(v);
    }
    if (j.contains("chisels")) {
        if (!j["chisels"].is_array())
            return "\"chisels\" is not a list of chisel numbers";
        for (const json& c : j["chisels"]) {
            if (!c.is_number_integer() || c.get<int>() < 0)
                return "\"chisels\" is not a list of chisel numbers";
            o.chisels.push_back(c.get<int>());
        }
    }
    if (j.contains("stars")) {
        const json& s = j["stars"];
        if (!s.is_array() || s.size() != 3)
            return "\"stars\" needs three scores";
        // Scores from the file replace whatever the Order started with; the order check below also
        // relies on starting empty. Equal neighbours pass, as in 0.5, 0.5, 0.9.
        o.stars.clear();
        for (const json& t : s) {
            float v = 0.0f;
            if (!Number(t, v) || v < 0.0f || v > 1.0f || (!o.stars.empty() && v < o.stars.back()))
                return "\"stars\" are not rising scores from 0 to 1";
            o.stars.push_back(v);
        }
    }
    return {};
}

}  // namespace

bool OrderList::Parse(const std::string& text, const std::string& fileName, OrderList& out) {
    out.orders.clear();
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("orders") || !j["orders"].is_array()) {
        engine::ContentFile::Fault(fileName +
                                   ": not an order list ({\"orders\": [...]} expected); no orders");
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < j["orders"].size(); ++i) {
        // A fresh record per entry, so fields filled before a refusal never leak into the next
        // order.
        Order o;
        const std::string why = ReadOrder(j["orders"][i], o);
        if (!why.empty()) {
            engine::ContentFile::Fault(fileName + ": order " + std::to_string(i) + ": " + why + "; left out");
            ok = false;
            continue;
        }
        out.orders.push_back(std::move(o));
    }
    // False can still come with usable orders in the list: one bad entry among three leaves two.
    return ok;
}

bool OrderList::Read(const std::string& relative, OrderList& out) {
    std::string path;
    const std::optional<std::string> text = engine::ContentFile::ReadText(relative, &path);
    if (!text) {
        out.orders.clear();
        return false;
    }
    return Parse(*text, path, out);
}

const OrderList& OrderList::Shipped() {
    // Built on the first call only; Read's result is ignored, so after a failure the list stays
    // empty or partial for the rest of the run.
    static const OrderList list = [] {
        OrderList l;
        Read(kDefaultPath, l);
        return l;
    }();
    return list;
}

}  // namespace lathe
