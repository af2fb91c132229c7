// Places on the screen in text rows and columns, both counted from 1.
#pragma once

namespace launcher {

inline constexpr int kTopRow = 1;
inline constexpr int kFirstColumn = 1;
// The launcher's lines end here, one column short of the row's end.
inline constexpr int kLastPrintedColumn = 79;

}  // namespace launcher
