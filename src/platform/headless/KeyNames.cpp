/*
 * Holds the fixed table of key names a script may use and answers questions about it.
 * InputScript::Parse lower-cases a name and joins its words with single spaces before asking
 * Known, because the table is compared exactly. Both methods read the same table, so a key added
 * there is known to each of them.
 */
#include "platform/headless/KeyNames.h"

#include <algorithm>

namespace platform {

namespace {

using namespace std::string_view_literals;

// Checked against the window's own names by the event translator's test.
constexpr std::string_view kNames[] = {
    "a"sv,
    "b"sv,
    "c"sv,
    "d"sv,
    "e"sv,
    "f"sv,
    "g"sv,
    "h"sv,
    "i"sv,
    "j"sv,
    "k"sv,
    "l"sv,
    "m"sv,
    "n"sv,
    "o"sv,
    "p"sv,
    "q"sv,
    "r"sv,
    "s"sv,
    "t"sv,
    "u"sv,
    "v"sv,
    "w"sv,
    "x"sv,
    "y"sv,
    "z"sv,
    "0"sv,
    "1"sv,
    "2"sv,
    "3"sv,
    "4"sv,
    "5"sv,
    "6"sv,
    "7"sv,
    "8"sv,
    "9"sv,
    "escape"sv,
    "space"sv,
    "return"sv,
    "tab"sv,
    "backspace"sv,
    "delete"sv,
    "insert"sv,
    "home"sv,
    "end"sv,
    "pageup"sv,
    "pagedown"sv,
    "left"sv,
    "right"sv,
    "up"sv,
    "down"sv,
    "left shift"sv,
    "right shift"sv,
    "left ctrl"sv,
    "right ctrl"sv,
    "left alt"sv,
    "right alt"sv,
    "f1"sv,
    "f2"sv,
    "f3"sv,
    "f4"sv,
    "f5"sv,
    "f6"sv,
    "f7"sv,
    "f8"sv,
    "f9"sv,
    "f10"sv,
    "f11"sv,
    "f12"sv,
    "-"sv,
    "="sv,
    "["sv,
    "]"sv,
    "\\"sv,
    ";"sv,
    "'"sv,
    "`"sv,
    ","sv,
    "."sv,
    "/"sv,
    "keypad 0"sv,
    "keypad 1"sv,
    "keypad 2"sv,
    "keypad 3"sv,
    "keypad 4"sv,
    "keypad 5"sv,
    "keypad 6"sv,
    "keypad 7"sv,
    "keypad 8"sv,
    "keypad 9"sv,
    "keypad enter"sv,
    "keypad +"sv,
    "keypad -"sv,
    "keypad *"sv,
    "keypad /"sv,
    "keypad ."sv,
    "ac back"sv,
    "menu"sv,
};

}  // namespace

// Only a whole, exact match counts: "left shift" is found, "Left Shift" and "shift" are not.
bool KeyNames::Known(std::string_view name) {
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The span views a table with static storage, so it stays valid for the whole run and takes its
// length from the array.
std::span<const std::string_view> KeyNames::All() {
    return kNames;
}

}  // namespace platform
