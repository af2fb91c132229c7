#include "game/hand_over.h"

namespace fruxolin {

HandOverPlace FindHandOverPlace(std::uint32_t launcherEnd, std::uint16_t ownSegment,
                                std::uint32_t ownBlockBytes, std::uint32_t usedBytes) {
    const std::uint32_t ownStart = std::uint32_t{ownSegment} * 16;
    const std::uint32_t marker = launcherEnd + kMarkerDistance;
    if (marker < ownStart) return {};
    const std::uint32_t offset = marker - ownStart;
    const std::uint32_t end = offset + kHandOverLength;
    if (offset < usedBytes || end > ownBlockBytes || end > 0x10000) return {};
    return {true, static_cast<std::uint16_t>(offset)};
}

}  // namespace fruxolin
