// How the game is started: through the command interpreter, as DOS
// programs start others, wherever the interpreter leaves the score window
// to the game; by the launcher itself where the interpreter would lie over
// it (loaded whole into it, or copying itself back over it when the game
// has ended, as FreeCOM does without XMS and with it).
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace launcher {

// Asks the interpreter once, with the memory as the game will find it:
// the window above scanBase is filled, the interpreter is run with a
// command that starts no program, and no more of the window than a
// start-up stack takes may have changed. Where the interpreter cannot be
// run, the game goes through it all the same, and its run reports why it
// fails.
platform::ProgramStart ChooseGameStart(std::int32_t scanBase);

}  // namespace launcher
