#include "platform/shared/current_folder.h"

#include <array>
#include <span>

#include "failures/dos_errors.h"
#include "failures/fatal_error.h"
#include "platform/file_calls.h"

namespace platform {
namespace {

// "X:\" and the folder, as ChangeFolder takes it back. It stays with the
// launcher's memory while the child runs.
constexpr std::size_t kRootBytes = 3;
std::array<char, kRootBytes + files::kFolderBytes> kept;

void Require(files::Error error) {
    if (error != files::kNoError)
        failures::EndWithFailure(failures::FileCallFailure(error, failures::Failure::PathNotFound));
}

}  // namespace

void KeepCurrentFolder() {
    kept[0] = static_cast<char>('A' + files::CurrentDrive());
    kept[1] = ':';
    kept[2] = '\\';
    Require(files::CurrentFolder(
        std::span<char, files::kFolderBytes>(kept.data() + kRootBytes, files::kFolderBytes)));
}

void PutBackCurrentFolder() {
    files::SelectDrive(static_cast<std::uint8_t>(kept[0] - 'A'));
    Require(files::ChangeFolder(kept.data()));
}

}  // namespace platform
