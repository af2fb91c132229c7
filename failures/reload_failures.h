// The messages with which the launcher ends when it cannot take its memory
// back after a child: the rest of it is read back from its program file,
// and that can fail. Each stands on its own line of the cleared screen, in
// the video mode of the start; the program file's path follows on the next
// line where the file is at fault, then "Hit any key to return to system".
//
// Plain macros, so that the DOS platform's resident part, written in
// assembly, takes the same texts as the simulated PC; the failure report
// shares the prompt and the name of too little memory.
#pragma once

// The memory above the launcher's block is taken (a program the child left
// resident there), or its block cannot be grown back.
#define RELOAD_NO_MEMORY_TEXT "Not enough memory"
// Where the program file is at fault, the message is this prefix and what
// is wrong, which the resident part keeps apart to keep the prefix once.
#define RELOAD_PROGRAM_FILE_TEXT "Program file "
// The program file or its folder is not there: deleted, renamed, another
// disk in the drive.
#define RELOAD_MISSING_TEXT "not found"
// The program file cannot be opened for another reason (the drive's medium
// taken out), reading it failed, or a read ended early although the file
// has its length: a medium taken away can end a read without an error.
#define RELOAD_UNREADABLE_TEXT "not readable"
// The file is not the one the launcher was loaded from: its length or the
// check over what was read differs.
#define RELOAD_CHANGED_TEXT "changed"
#define RELOAD_FILE_MISSING_TEXT RELOAD_PROGRAM_FILE_TEXT RELOAD_MISSING_TEXT
#define RELOAD_FILE_UNREADABLE_TEXT RELOAD_PROGRAM_FILE_TEXT RELOAD_UNREADABLE_TEXT
#define RELOAD_FILE_CHANGED_TEXT RELOAD_PROGRAM_FILE_TEXT RELOAD_CHANGED_TEXT
#define RELOAD_HIT_ANY_KEY_TEXT "Hit any key to return to system"
