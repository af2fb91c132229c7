// The simulated PC switched on for one input, and its folder removed when
// the input is done, so a long fuzzing run leaves no folders behind.
#pragma once

#include <filesystem>
#include <system_error>

#include "platform/sim/simulated_pc.h"

class FreshMachine {
public:
    FreshMachine() { pc.Reset(); }
    ~FreshMachine() {
        std::error_code ignored;
        std::filesystem::remove_all(pc.folder, ignored);
    }
    FreshMachine(const FreshMachine&) = delete;
    FreshMachine& operator=(const FreshMachine&) = delete;

    sim::Pc& pc = sim::Machine();
};
