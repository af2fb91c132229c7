#include "devices/display_classification.h"

#include "tests/support/simulated_pc_fixture.h"

namespace {

using sim::DisplayAdapter;

class DisplayClassificationTest : public SimulatedPcTest {
protected:
    std::int16_t Classify(const DisplayAdapter& adapter) {
        pc.adapter = adapter;
        return devices::ClassifyDisplay();
    }
};

struct AdapterCase {
    const char* name;
    DisplayAdapter adapter;
    std::int16_t expected;
};

DisplayAdapter Answering(std::uint8_t crtc, std::uint8_t activeCode) {
    return {.crtcByte = crtc, .answersDisplayCombination = true, .activeDisplayCode = activeCode};
}

DisplayAdapter EgaAnswer(std::uint8_t crtc, std::uint8_t monochrome, std::uint8_t switches) {
    return {.crtcByte = crtc,
            .answersEgaInformation = true,
            .egaMonochrome = monochrome,
            .egaSwitches = switches};
}

TEST_F(DisplayClassificationTest, EveryKindOfAdapterGetsItsClass) {
    const AdapterCase cases[] = {
        {"MDA", DisplayAdapter::Mda(), 1},
        {"Hercules", DisplayAdapter::Hercules(), 2},
        {"CGA", DisplayAdapter::Cga(), 3},
        {"EGA monochrome", DisplayAdapter::Ega(true, 0x00), 4},
        {"EGA colour", DisplayAdapter::Ega(false, 0x02), 5},
        {"EGA colour, switches 06h", DisplayAdapter::Ega(false, 0x06), 10},
        {"EGA colour, switches 07h", DisplayAdapter::Ega(false, 0x07), 10},
        {"VGA colour display, monochrome addressing", DisplayAdapter::Vga(true, true), 6},
        {"VGA monochrome display, monochrome addressing", DisplayAdapter::Vga(false, true), 6},
        {"VGA colour display", DisplayAdapter::Vga(true, false), 7},
        {"VGA monochrome display, colour addressing", DisplayAdapter::Vga(false, false), 11},
        {"MCGA monochrome display", DisplayAdapter::Mcga(false), 8},
        {"MCGA colour display", DisplayAdapter::Mcga(true), 9},
        // An EGA in monochrome mode with both switch bits set is no EGA here.
        {"EGA monochrome mode, switches 06h, colour addressing", EgaAnswer(0xD4, 1, 0x06), 3},
        {"EGA monochrome mode, switches 06h, monochrome addressing", EgaAnswer(0xB4, 1, 0x06), 1},
        {"EGA mono mode, switches 06h, then a combination 0Bh",
         {.crtcByte = 0xD4,
          .answersDisplayCombination = true,
          .activeDisplayCode = 0x0B,
          .answersEgaInformation = true,
          .egaMonochrome = 1,
          .egaSwitches = 0x06},
         8},
        // A combination answer other than a VGA's leads on to the EGA query.
        {"combination 0Ch with an EGA answer",
         {.crtcByte = 0xD4,
          .answersDisplayCombination = true,
          .activeDisplayCode = 0x0C,
          .answersEgaInformation = true,
          .egaSwitches = 0x02},
         5},
        {"combination 04h, no EGA answer", Answering(0xD4, 0x04), 9},
    };
    for (const AdapterCase& c : cases) {
        pc.Reset();
        EXPECT_EQ(Classify(c.adapter), c.expected) << c.name;
    }
}

TEST_F(DisplayClassificationTest, SteadyRetraceBitIsSampledOnceAndThenMoreTimes) {
    EXPECT_EQ(Classify(DisplayAdapter::Vga(true, true)), 6);
    EXPECT_EQ(pc.adapter.portReads, 32'769u);
    EXPECT_GT(pc.adapter.videoBiosCalls, 0u);
}

TEST_F(DisplayClassificationTest, RetraceBitChangingOnTheLastSampleStillCountsAsHercules) {
    DisplayAdapter lastRead = DisplayAdapter::Mda();
    lastRead.statusBit7Toggles = true;
    lastRead.toggleAfterReads = 32'768;
    EXPECT_EQ(Classify(lastRead), 2);

    pc.Reset();
    DisplayAdapter tooLate = lastRead;
    tooLate.toggleAfterReads = 32'769;
    EXPECT_EQ(Classify(tooLate), 1);
}

TEST_F(DisplayClassificationTest, ColourAddressingNeverSamplesThePort) {
    Classify(DisplayAdapter::Cga());
    EXPECT_EQ(pc.adapter.portReads, 0u);
}

}  // namespace
