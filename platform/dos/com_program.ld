/* One segment in the .COM layout: DOS puts the PSP in the first 100h bytes
   and the file right after it.

   The program has two parts. The resident part comes first: its zeroed
   data (all mutable data the program keeps, and the resident stack), then
   the code placed in .resident.text, its constants and the initialised
   data. The transient part follows on the next paragraph: code, constant
   data, the memory placed in .lent (what is needed only while the
   program runs on its own: large working buffers, filled anew before each
   use, and the state lent to them) and the stack. A program that runs a
   child can keep only the resident part while the child runs and read the
   transient part back from its file afterwards: its code and constants
   are the file's bytes from __transient_file_offset on.

   The file begins with the entry, which lies where the zeroed data will
   be: it moves the resident code and data and the transient part, which
   follow it at once in the file, up to their places, and is not needed
   again. So neither the zeroed data nor the entry takes room while a child
   runs, nor the zeroed data in the file.

   The resident stack holds the live part of the program's stack while a
   child runs (__kept_stack_bytes, which the build measures) and below it
   room for what DOS, the BIOS and interrupts push meanwhile
   (__resident_stack_room).

   Run through the C preprocessor before the link: the bound below the
   score window comes from the hand-over contract. */
#include "hand_over/contract.h"

OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .entry : {
        KEEP(*(.resident.entry))
    }
    __entry_end = .;
    .resident_zeroed 0x100 (NOLOAD) : {
        __resident_zeroed_start = .;
        *(.bss .bss.*)
        *(COMMON)
        *(.resident.bss .resident.bss.*)
        . = ALIGN(2);
        resident_stack = .;
        . += __kept_stack_bytes + __resident_stack_room;
        resident_stack_top = .;
        __resident_zeroed_end = .;
    }
    __resident_zeroed_words = (__resident_zeroed_end - __resident_zeroed_start) / 2;
    .resident MAX(__entry_end, __resident_zeroed_end) : AT(__entry_end) {
        *(.resident.text .resident.text.*)
        *(.resident.rodata)
        *(.data .data.*)
        . = ALIGN(2);
    }
    __resident_code_end = ADDR(.resident) + SIZEOF(.resident);
    __resident_code_bytes = SIZEOF(.resident);
    __resident_load_end = __entry_end + SIZEOF(.resident);
    . = ALIGN(16);
    __resident_end = .;
    __resident_paragraphs = __resident_end / 16;

    .transient __resident_end : AT(__resident_load_end) {
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        /* Whole double words, for the check of what is read back. */
        . = ALIGN(4);
    }
    __transient_end = .;
    __transient_bytes = __transient_end - __resident_end;
    __transient_dwords = __transient_bytes / 4;
    __transient_load_end = __resident_load_end + __transient_bytes;
    __transient_file_offset = __resident_load_end - 0x100;
    __program_file_bytes = __transient_load_end - 0x100;

    .lent (NOLOAD) : {
        __lent_start = .;
        *(.lent .lent.*)
        . = ALIGN(4);
        __lent_end = .;
    }
    __lent_dwords = (__lent_end - __lent_start) / 4;
    . = ALIGN(16);
    . += __stack_bytes;
    __stack_top = .;
    __occupied_paragraphs = (__stack_top + 15) / 16;

    /* The stack pointer must stay a 16-bit offset. */
    ASSERT(__stack_top < 0x10000, "program, data and stack exceed one segment")
    /* A child is loaded right above the resident part, and the window the
       score is read from begins HAND_OVER_WINDOW_ABOVE_BASE bytes above
       ScanBase, which is never below the resident part's end. Everything
       the program writes after the child has ended and before it has read
       the window (the transient part read back, the zeroed buffers and the
       stack) must end below it. */
    ASSERT(__stack_top - __resident_end <= HAND_OVER_WINDOW_ABOVE_BASE,
           "the transient part and the stack would reach the score window")
    PROVIDE(__resident_limit = 0x10000);
    PROVIDE(__kept_stack_bytes = 0);
    PROVIDE(__resident_stack_room = 0);
    ASSERT(__resident_end <= __resident_limit,
           "the resident part is larger than the program allows")

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}
