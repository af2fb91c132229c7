// What tests of the launcher's phases share: the graphics screen with a
// mouse driver that has answered the reset, and best-list entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "devices/mouse_services.h"
#include "platform/console.h"
#include "tests/support/simulated_pc_fixture.h"

class GraphicsScreenTest : public SimulatedPcTest {
protected:
    void SetUp() override {
        SimulatedPcTest::SetUp();
        platform::SetGraphicsMode();
        ASSERT_TRUE(mouse.MouseReset());
    }

    // The driver's movement window in pixels, both ends included.
    ::testing::AssertionResult PointerWindowIs(int minX, int maxX, int minY, int maxY) const {
        const sim::MouseDriver& driver = pc.mouse;
        if (driver.minX == minX && driver.maxX == maxX && driver.minY == minY &&
            driver.maxY == maxY) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "window x " << driver.minX << ".." << driver.maxX
                                             << ", y " << driver.minY << ".." << driver.maxY;
    }

    devices::MouseServices mouse;
};

// A best-list entry: name (padded to 18), "dd.mm.yy hh:mm", six score characters.
inline std::string ScoreEntry(std::string_view name, std::string_view stamp,
                              std::string_view score) {
    std::string entry(name);
    entry.resize(18, ' ');
    return entry + " " + std::string(stamp) + " " + std::string(score);
}
