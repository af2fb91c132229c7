#include "failures/fatal_error.h"

#include <string_view>

#include "tests/support/simulated_pc_fixture.h"

namespace {

using FailureReportTest = SimulatedPcTest;

TEST_F(FailureReportTest, EachFailureIsReportedByItsOwnName) {
    using failures::Failure;
    struct Case {
        Failure failure;
        std::string_view name;
    } const cases[] = {
        {Failure::OutOfMemory, "Not enough memory"},
        {Failure::NoCommandInterpreter, "Command interpreter not found"},
        {Failure::ProgramNotRun, "Program could not be run"},
        {Failure::StackTooDeep, "Stack too deep"},
        {Failure::FileNotFound, "File not found"},
        {Failure::PathNotFound, "Path not found"},
        {Failure::TooManyOpenFiles, "Too many open files"},
        {Failure::AccessDenied, "Access denied"},
        {Failure::DiskFull, "Disk full"},
        {Failure::ReadFault, "Read fault"},
        {Failure::WriteFault, "Write fault"},
        {Failure::WriteProtected, "Write protect error"},
        {Failure::UnknownUnit, "Unknown unit"},
        {Failure::DriveNotReady, "Drive not ready"},
        {Failure::UnknownCommand, "Unknown command"},
        {Failure::DataError, "Data error (CRC)"},
        {Failure::BadRequest, "Bad request structure length"},
        {Failure::SeekError, "Seek error"},
        {Failure::UnknownMedia, "Unknown media type"},
        {Failure::SectorNotFound, "Sector not found"},
        {Failure::OutOfPaper, "Printer out of paper"},
        {Failure::GeneralFailure, "General failure"},
        {Failure::SharingViolation, "Sharing violation"},
        {Failure::LockViolation, "Lock violation"},
        {Failure::InvalidDiskChange, "Invalid disk change"},
        // A value no failure has, however it came about: the first past the
        // last, and one far off.
        {static_cast<Failure>(static_cast<int>(Failure::InvalidDiskChange) + 1), "Unknown failure"},
        {static_cast<Failure>(200), "Unknown failure"},
    };
    for (const Case& c : cases) {
        pc.Reset();
        pc.TypeKeys(pc.clock + 10, " ");
        EXPECT_EQ(sim::RunToEnd([&c] { failures::EndWithFailure(c.failure); }), 0);
        // On its own line, the one below the line the report starts on.
        EXPECT_EQ(ScreenAt("failure").line(3), c.name) << static_cast<int>(c.failure);
    }
}

}  // namespace
