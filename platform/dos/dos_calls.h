// The DOS functions the platform calls through INT 21h, by the number that
// goes in AH, and the vectors of DOS's own interrupts. Plain macros, so
// that the assembly sources take the same numbers as the C++ ones.
#pragma once

#define DOS_INTERRUPT 0x21
#define DOS_BREAK_VECTOR 0x23
#define DOS_CRITICAL_ERROR_VECTOR 0x24

#define DOS_FLUSH_BUFFERS 0x0D
#define DOS_SELECT_DRIVE 0x0E
#define DOS_GET_DRIVE 0x19
#define DOS_SET_VECTOR 0x25
#define DOS_GET_DATE 0x2A
#define DOS_SET_DATE 0x2B
#define DOS_GET_TIME 0x2C
#define DOS_GET_VERSION 0x30
#define DOS_GET_FREE_SPACE 0x36
#define DOS_CHANGE_FOLDER 0x3B
#define DOS_CREATE_FILE 0x3C
#define DOS_OPEN_FILE 0x3D
#define DOS_CLOSE_FILE 0x3E
#define DOS_READ_FILE 0x3F
#define DOS_WRITE_FILE 0x40
#define DOS_DELETE_FILE 0x41
#define DOS_SEEK_FILE 0x42
#define DOS_FILE_ATTRIBUTES 0x43
#define DOS_DUPLICATE_HANDLE 0x45
#define DOS_GET_FOLDER 0x47
#define DOS_RESIZE_BLOCK 0x4A
#define DOS_EXEC 0x4B
#define DOS_EXIT 0x4C
#define DOS_RENAME_FILE 0x56
#define DOS_ALLOCATION_STRATEGY 0x58
#define DOS_COMMIT_FILE 0x68

// AL of the seek call: from the start or from the end of the file.
#define DOS_SEEK_FROM_START 0x00
#define DOS_SEEK_FROM_END 0x02
// AL of the exec call: load and run.
#define DOS_EXEC_LOAD_AND_RUN 0x00
// The return code of a program that ends through a fault of its own.
#define DOS_FAULT_RETURN_CODE 0xFF
