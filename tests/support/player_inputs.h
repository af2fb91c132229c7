// A player's inputs, one after another on the simulated PC's clock, far
// enough apart that each is taken by a wait of its own: the launcher pauses
// 0.2 seconds before every look at the keyboard and the mouse.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sim/simulated_pc.h"

class PlayerInputs {
public:
    static constexpr std::uint32_t kGap = 50;

    // The first input comes `delay` hundredths from now.
    explicit PlayerInputs(sim::Pc& pc, std::uint32_t delay = 100)
        : pc_(pc), at_(pc.clock + delay) {}

    // Each key on its own.
    PlayerInputs& Type(std::string_view keys) {
        for (char key : keys) {
            pc_.TypeKeys(at_, std::string_view(&key, 1));
            at_ += kGap;
        }
        return *this;
    }
    PlayerInputs& Extended(std::uint8_t scanCode) {
        pc_.PressExtendedKey(at_, scanCode);
        at_ += kGap;
        return *this;
    }
    PlayerInputs& Click(int x, int y, int button = 1) {
        pc_.Click(at_, x, y, 5, button);
        at_ += kGap;
        return *this;
    }
    // Nothing happens for a while.
    PlayerInputs& Idle(std::uint32_t hundredths) {
        at_ += hundredths;
        return *this;
    }
    // When the next input comes.
    std::uint32_t Next() const { return at_; }

private:
    sim::Pc& pc_;
    std::uint32_t at_;
};

// Pixels in the middle of cell k (1 to 17) of character row `row` (1 to 4)
// of the name panel.
constexpr int PanelCellX(int k) {
    return 32 * k + 20;
}
constexpr int PanelRowY(int row) {
    return 24 + 32 * row;
}

// Inside the answer fields of the replay prompt.
constexpr int kAnswerY = 330;
constexpr int kYesX = 176;
constexpr int kNoX = 222;
