#include "launcher/screen_picture.h"

#include "platform/console.h"

namespace launcher {

void DrawPackedPicture(std::span<const char> bytes, std::uint16_t width, int topRow, int column) {
    std::array<char, packed::kWidestLine> line;
    const char* from = bytes.data();
    for (int row = topRow; from != bytes.data() + bytes.size(); ++row) {
        from = packed::UnpackLine(from, line.data(), width);
        platform::Locate(row, column);
        platform::PrintLine({line.data(), width});
    }
}

}  // namespace launcher
