// A string of at most Capacity bytes held in place: the launcher allocates
// nothing at run time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace launcher {

template <std::size_t Capacity>
class FixedString {
public:
    constexpr std::size_t size() const { return size_; }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }

    // A full string takes nothing more.
    constexpr void push_back(char c) {
        if (size_ < Capacity) chars_[size_++] = c;
    }
    constexpr void pop_back() {
        if (size_ > 0) --size_;
    }
    constexpr void clear() { size_ = 0; }

private:
    std::array<char, Capacity> chars_{};
    std::size_t size_ = 0;
};

}  // namespace launcher
