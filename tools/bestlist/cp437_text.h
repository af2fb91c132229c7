// Best-list bytes are code page 437; a host terminal wants UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace bestlist {

// Every byte becomes the glyph the PC's text font draws for it, control
// codes included (01h as U+263A, 1Bh as U+2190, 7Fh as U+2302), so a
// damaged record can never send a control sequence to a terminal. 00h,
// which the font draws empty, becomes a blank.
std::string DecodeCp437(std::string_view bytes);

}  // namespace bestlist
