#include "failures/dos_errors.h"

#include <array>

namespace failures {

namespace {

// The failure of INT 24h's error code.
Failure CriticalErrorFailure(std::uint8_t code) {
    constexpr std::array<Failure, 16> kByCode = {
        Failure::WriteProtected,   Failure::UnknownUnit,      Failure::DriveNotReady,
        Failure::UnknownCommand,   Failure::DataError,        Failure::BadRequest,
        Failure::SeekError,        Failure::UnknownMedia,     Failure::SectorNotFound,
        Failure::OutOfPaper,       Failure::WriteFault,       Failure::ReadFault,
        Failure::GeneralFailure,   Failure::SharingViolation, Failure::LockViolation,
        Failure::InvalidDiskChange};
    return code < kByCode.size() ? kByCode[code] : Failure::GeneralFailure;
}

}  // namespace

Failure FileCallFailure(platform::dos_error::Error error, Failure otherwise) {
    using namespace platform::dos_error;
    if (error >= kCriticalError) {
        return CriticalErrorFailure(static_cast<std::uint8_t>(error - kCriticalError));
    }
    switch (error) {
        case kFileNotFound: return Failure::FileNotFound;
        case kPathNotFound: return Failure::PathNotFound;
        case kTooManyOpenFiles: return Failure::TooManyOpenFiles;
        case kAccessDenied: return Failure::AccessDenied;
        default: return otherwise;
    }
}

Failure ProgramRunFailure(platform::dos_error::Error error) {
    using namespace platform::dos_error;
    switch (error) {
        case kFileNotFound:
        case kPathNotFound: return Failure::NoCommandInterpreter;
        case kNotEnoughMemory: return Failure::OutOfMemory;
        default: return Failure::ProgramNotRun;
    }
}

}  // namespace failures
