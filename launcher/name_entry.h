// The letter panel on which a player whose score reached the best list
// picks a name with the mouse or types it on the keyboard.
#pragma once

#include <string_view>

#include "devices/mouse_services.h"
#include "launcher/fixed_string.h"

namespace launcher {

// At most 21 characters are typed; the name line shows 20 of them and a
// best-list record keeps 18.
using NameText = FixedString<21>;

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
