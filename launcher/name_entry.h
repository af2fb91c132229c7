// The letter panel on which a player whose score reached the best list
// picks a name with the mouse or types it on the keyboard.
#pragma once

#include <array>
#include <string_view>

#include "devices/mouse_services.h"
#include "launcher/fixed_string.h"
#include "launcher/input_wait.h"
#include "launcher/screen_picture.h"

namespace launcher {

// At most 21 characters are typed; the name line shows 20 of them and a
// best-list record keeps 18.
using NameText = FixedString<21>;

inline constexpr int kPanelTopRow = 3;
inline constexpr int kPanelColumn = 5;

// Drawn at rows 3 to 11 from column 5. Umlauts: \x8E Ä, \x99 Ö, \x9A Ü,
// \x84 ä, \x94 ö, \x81 ü.
inline constexpr std::array<PictureLine<69>, 9> PanelLines = {
    Picture("{===^===^===^===^===^===^===^===^===^===^===^===^===^===^===^===^===}"),
    Picture("! A | B | C | D | E | F | G | H | I | J | K | L | M | N | O | P | Q !"),
    Picture(">~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~<"),
    Picture("! R | S | T | U | V | W | X | Y | Z | \x8E | \x99 | \x9A | . | , | - | / | * !"),
    Picture(">~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~<"),
    Picture("! a | b | c | d | e | f | g | h | i | j | k | l | m | n | o | p | q !"),
    Picture(">~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~`~~~+~~~`~~~<"),
    Picture("! r | s | t | u | v | w | x | y | z | \x84 | \x94 | \x81 |   |  Del  |  O.K. !"),
    Picture("[===_===_===_===_===_===_===_===_===_===_===_===_===_=======_=======]"),
};

// What each of the 17 cells of the four character rows gives: "<" deletes
// the last character, "#" ends the entry.
inline constexpr std::array<std::string_view, 4> PanelRows = {
    "ABCDEFGHIJKLMNOPQ",
    "RSTUVWXYZ\x8E\x99\x9A.,-/*",  // Ä Ö Ü
    "abcdefghijklmnopq",
    "rstuvwxyz\x84\x94\x81 <<##",  // ä ö ü
};

// The keys a name takes: exactly what the panel's cells can add.
inline constexpr std::string_view KeyAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8E\x99\x9A.,-/*"  // Ä Ö Ü
    "abcdefghijklmnopqrstuvwxyz\x84\x94\x81 ";     // ä ö ü
static_assert(KeyAlphabet.size() == 64);

void DrawNamePanel();

// Takes inputs until "#" (Enter or the O.K. field) is chosen; nameText is
// expected empty. Leaves the pointer free over the upper screen, at its
// top-left corner.
void EnterName(devices::MouseServices& mouse, NameText& nameText);

}  // namespace launcher
