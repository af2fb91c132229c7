#include "tests/support/simulated_pc_fixture.h"

TEST_F(SimulatedPcTest, SwitchesOnWithTheStartupScreen) {
    EXPECT_EQ(pc.screen.line(1), "C:\\>TESSMORA");
}
