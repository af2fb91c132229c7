// Tests over the simulated PC start on a machine just switched on.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/sim/simulated_pc.h"

class SimulatedPcTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Records of the best-list file: each text padded with blanks to a
    // whole record (an empty text gives a blank record).
    static std::string Records(std::initializer_list<std::string_view> texts);

    // The record file against `expected`, record by record, naming the first
    // record that differs and showing control bytes as \xNN.
    ::testing::AssertionResult RecordFileIs(std::string_view expected) const;

    // Whether some row of the screen holds `text`.
    static bool Shows(const sim::Screen& screen, std::string_view text);

    // The screen of the occurrence-th snapshot of `event`; a missing one
    // fails the test and gives an empty screen.
    const sim::Screen& ScreenAt(std::string_view event, int occurrence = 1) const;

    sim::Pc& pc = sim::Machine();
};
