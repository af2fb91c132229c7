/*
 * Puts one simulated display adapter after another into the simulated PC and compares the class
 * that ClassifyDisplay finds with the expected one. A table covers the adapters and unusual
 * combinations of answers, and further tests pin down how often the status port is read while
 * looking for a changing retrace bit. The read and call counters are part of the adapter, so they
 * are looked up in pc.adapter after the call.
 */
#include "devices/display_classification.h"

#include "tests/support/simulated_pc_fixture.h"

namespace {

using devices::DisplayClass;
using sim::DisplayAdapter;

class DisplayClassificationTest : public SimulatedPcTest {
protected:
    // Replaces the whole adapter, counters included, before classifying. The PC works on its own
    // copy, so the counts must be read from pc.adapter and not from the argument.
    DisplayClass Classify(const DisplayAdapter& adapter) {
        pc.adapter = adapter;
        return devices::ClassifyDisplay();
    }
};

struct AdapterCase {
    const char* name;
    DisplayAdapter adapter;
    DisplayClass expected;
};

// An adapter that answers the display combination query but not the EGA one. The first value is
// the low byte of the CRTC port: D4h for colour addressing, B4h for monochrome.
DisplayAdapter Answering(std::uint8_t crtc, std::uint8_t activeCode) {
    return {.crtcByte = crtc, .answersDisplayCombination = true, .activeDisplayCode = activeCode};
}

// The reverse case: the EGA query is answered and the display combination query is not.
DisplayAdapter EgaAnswer(std::uint8_t crtc, std::uint8_t monochrome, std::uint8_t switches) {
    return {.crtcByte = crtc,
            .answersEgaInformation = true,
            .egaMonochrome = monochrome,
            .egaSwitches = switches};
}

TEST_F(DisplayClassificationTest, EveryKindOfAdapterGetsItsClass) {
    using enum DisplayClass;
    // Switches 06h and 07h share the two bits of 06h and give the class for both switches; 02h has
    // just one of them and gives plain EGA colour.
    const AdapterCase cases[] = {
        {"MDA", DisplayAdapter::Mda(), Mda},
        {"Hercules", DisplayAdapter::Hercules(), Hercules},
        {"CGA", DisplayAdapter::Cga(), Cga},
        {"EGA monochrome", DisplayAdapter::Ega(true, 0x00), EgaMonochrome},
        {"EGA colour", DisplayAdapter::Ega(false, 0x02), EgaColour},
        {"EGA colour, switches 06h", DisplayAdapter::Ega(false, 0x06), EgaColourBothSwitches},
        {"EGA colour, switches 07h", DisplayAdapter::Ega(false, 0x07), EgaColourBothSwitches},
        {"VGA colour display, monochrome addressing", DisplayAdapter::Vga(true, true),
         VgaMonochromeAddressing},
        {"VGA monochrome display, monochrome addressing", DisplayAdapter::Vga(false, true),
         VgaMonochromeAddressing},
        {"VGA colour display", DisplayAdapter::Vga(true, false), VgaAnalogColour},
        {"VGA monochrome display, colour addressing", DisplayAdapter::Vga(false, false),
         VgaAnalogMonochromeColourAddressing},
        {"MCGA monochrome display", DisplayAdapter::Mcga(false), McgaAnalogMonochrome},
        {"MCGA colour display", DisplayAdapter::Mcga(true), McgaOrOther},
        // An EGA in monochrome mode with both switch bits set is no EGA here.
        {"EGA monochrome mode, switches 06h, colour addressing", EgaAnswer(0xD4, 1, 0x06), Cga},
        {"EGA monochrome mode, switches 06h, monochrome addressing", EgaAnswer(0xB4, 1, 0x06), Mda},
        {"EGA mono mode, switches 06h, then a combination 0Bh",
         {.crtcByte = 0xD4,
          .answersDisplayCombination = true,
          .activeDisplayCode = 0x0B,
          .answersEgaInformation = true,
          .egaMonochrome = 1,
          .egaSwitches = 0x06},
         McgaAnalogMonochrome},
        // A combination answer other than a VGA's leads on to the EGA query.
        {"combination 0Ch with an EGA answer",
         {.crtcByte = 0xD4,
          .answersDisplayCombination = true,
          .activeDisplayCode = 0x0C,
          .answersEgaInformation = true,
          .egaSwitches = 0x02},
         EgaColour},
        {"combination 04h, no EGA answer", Answering(0xD4, 0x04), McgaOrOther},
    };
    for (const AdapterCase& c : cases) {
        // Clears what the previous case left in the PC, so the order of the table does not matter.
        pc.Reset();
        EXPECT_EQ(Classify(c.adapter), c.expected) << c.name;
    }
}

TEST_F(DisplayClassificationTest, SteadyRetraceBitIsSampledOnceAndThenMoreTimes) {
    EXPECT_EQ(Classify(DisplayAdapter::Vga(true, true)), DisplayClass::VgaMonochromeAddressing);
    // One first sample and 32,768 further ones, all taken because the bit never changes. A steady
    // bit does not settle the class, so the video BIOS is asked as well.
    EXPECT_EQ(pc.adapter.portReads, 32'769u);
    EXPECT_GT(pc.adapter.videoBiosCalls, 0u);
}

TEST_F(DisplayClassificationTest, RetraceBitChangingOnTheLastSampleStillCountsAsHercules) {
    DisplayAdapter lastRead = DisplayAdapter::Mda();
    lastRead.statusBit7Toggles = true;
    // The bit changes after 32,768 reads, so the last of the 32,769 samples is the first to
    // differ.
    lastRead.toggleAfterReads = 32'768;
    EXPECT_EQ(Classify(lastRead), DisplayClass::Hercules);

    pc.Reset();
    DisplayAdapter tooLate = lastRead;
    // One read later the change would show in sample 32,770, which is never taken, so the same
    // adapter counts as an MDA.
    tooLate.toggleAfterReads = 32'769;
    EXPECT_EQ(Classify(tooLate), DisplayClass::Mda);
}

// The class is ignored here: what counts is that a CGA is recognised without a single read of the
// status port.
TEST_F(DisplayClassificationTest, ColourAddressingNeverSamplesThePort) {
    Classify(DisplayAdapter::Cga());
    EXPECT_EQ(pc.adapter.portReads, 0u);
}

}  // namespace
