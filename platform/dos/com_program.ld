/* One segment in the .COM layout: DOS puts the PSP in the first 100h bytes
   and the file right after it.

   The program has two parts. The resident part comes first: the entry,
   the code placed in .resident.text, and all mutable data, so that every
   value the program keeps lives there. The transient part follows on the
   next paragraph: code, constant data, the memory placed in .released (a
   program's large working buffers, filled anew before each use) and the
   stack. A program that runs a child can keep only the resident part
   while the child runs and read the transient part back from its file
   afterwards: its code and constants are the file's bytes from
   __transient_file_offset on.

   In the file the transient part follows the resident part's initialised
   data at once; the entry moves it up past the zeroed data and the
   resident stack, so neither takes room in the file. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .resident : {
        KEEP(*(.resident.entry))
        *(.resident.text)
        *(.resident.rodata)
        *(.data .data.*)
        . = ALIGN(2);
    }
    __resident_file_end = .;
    .resident_zeroed (NOLOAD) : {
        __resident_zeroed_start = .;
        *(.bss .bss.*)
        *(COMMON)
        *(.resident.bss)
        __resident_zeroed_end = .;
    }
    . = ALIGN(16);
    __resident_end = .;
    __resident_paragraphs = __resident_end / 16;

    .transient __resident_end : AT(__resident_file_end) {
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        /* Whole words, for the check of what is read back. */
        . = ALIGN(2);
    }
    __transient_end = .;
    __transient_bytes = __transient_end - __resident_end;
    __transient_words = __transient_bytes / 2;
    __transient_load_end = __resident_file_end + __transient_bytes;
    __transient_file_offset = __resident_file_end - 0x100;
    __program_file_bytes = __transient_load_end - 0x100;

    .released (NOLOAD) : {
        __released_start = .;
        *(.released .released.*)
        __released_end = .;
    }
    . = ALIGN(16);
    . += __stack_bytes;
    __stack_top = .;
    __occupied_paragraphs = (__stack_top + 15) / 16;

    /* The stack pointer must stay a 16-bit offset. */
    ASSERT(__stack_top < 0x10000, "program, data and stack exceed one segment")
    /* A child is loaded right above the resident part, and the window the
       score is read from begins 48,253 bytes above ScanBase, which is never
       below the resident part's end. Everything the program writes after
       the child has ended and before it has read the window (the transient
       part read back, the zeroed buffers and the stack) must end below it. */
    ASSERT(__stack_top - __resident_end <= 48253,
           "the transient part and the stack would reach the score window")
    PROVIDE(__resident_limit = 0x10000);
    ASSERT(__resident_end <= __resident_limit,
           "the resident part is larger than the program allows")

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}
