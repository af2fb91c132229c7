#include "failures/dos_errors.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using failures::Failure;

TEST(DosErrorsTest, AFileCallsErrorEndsWithItsOwnFailureOrTheCallsOne) {
    struct Case {
        std::uint16_t error;
        Failure expected;
    };
    // The call's own failure is Write fault throughout.
    constexpr Case kCases[] = {
        {2, Failure::FileNotFound},
        {3, Failure::PathNotFound},
        {4, Failure::TooManyOpenFiles},
        {5, Failure::AccessDenied},
        // Errors without a failure of their own.
        {1, Failure::WriteFault},
        {6, Failure::WriteFault},
        {8, Failure::WriteFault},
        {83, Failure::WriteFault},
        {0xFF, Failure::WriteFault},
        // Critical errors by the device's code, past the end of the known
        // codes a general failure.
        {0x100, Failure::WriteProtected},
        {0x102, Failure::DriveNotReady},
        {0x10A, Failure::WriteFault},
        {0x10B, Failure::ReadFault},
        {0x10F, Failure::InvalidDiskChange},
        {0x110, Failure::GeneralFailure},
        {0x1FF, Failure::GeneralFailure},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(failures::FileCallFailure(c.error, Failure::WriteFault), c.expected)
            << "error " << c.error;
    }
    EXPECT_EQ(failures::FileCallFailure(31, Failure::ReadFault), Failure::ReadFault);
    EXPECT_EQ(failures::FileCallFailure(0x10C, Failure::ReadFault), Failure::GeneralFailure);
}

TEST(DosErrorsTest, StartingTheInterpreterFailsForWantOfItOrOfMemory) {
    struct Case {
        std::uint16_t error;
        Failure expected;
    };
    constexpr Case kCases[] = {
        {2, Failure::NoCommandInterpreter}, {3, Failure::NoCommandInterpreter},
        {8, Failure::OutOfMemory},          {1, Failure::ProgramNotRun},
        {4, Failure::ProgramNotRun},        {5, Failure::ProgramNotRun},
        {10, Failure::ProgramNotRun},       {11, Failure::ProgramNotRun},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(failures::ProgramRunFailure(c.error), c.expected) << "error " << c.error;
    }
}

}  // namespace
