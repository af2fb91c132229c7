/* One segment in the .COM layout: DOS puts the PSP in the first 100h bytes
   and the file right after it. The stack follows the zeroed data inside
   the image, so the program's occupied memory ends at __stack_top. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : {
        *(.data .data.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    . = ALIGN(16);
    . += __stack_bytes;
    __stack_top = .;
    /* The stack pointer must stay a 16-bit offset. */
    ASSERT(__stack_top < 0x10000, "program, data and stack exceed one segment")

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}
