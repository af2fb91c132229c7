// The simulated PC switched on for one input.
#pragma once

#include "platform/sim/simulated_pc.h"

class FreshMachine {
public:
    FreshMachine() { pc.Reset(); }
    FreshMachine(const FreshMachine&) = delete;
    FreshMachine& operator=(const FreshMachine&) = delete;

    sim::Pc& pc = sim::Machine();
};
