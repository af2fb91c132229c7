// Entry of a flat program in the .COM layout. DOS starts it at 100h with
// CS pointing at the PSP; the compiled code expects one segment in all
// segment registers and address registers whose high halves are zero.
//
// Everything up to the processor check is 8086 code: on a processor before
// the 386 the program says that it needs one and ends, as the other
// start-up checks end, instead of running into instructions it lacks.
#include "dos_calls.h"

    .code16
    .arch i8086
    .section .resident.entry, "ax"
    .globl _start
_start:
    // DOS gave CS = DS = ES = SS already; loading SS holds off interrupts
    // for one instruction: set SP in it.
    movw %cs, %ax
    movw %ax, %ss
    movw $__stack_top, %sp

    // In the file the resident code and data follow the entry, and the
    // transient part follows them; both belong higher up, above the zeroed
    // data and the resident stack, which the entry overlies. Each range
    // overlaps its place: moved from its last byte down, the transient
    // part first, out of the resident part's way.
    std
    movw $__transient_load_end - 1, %si
    movw $__transient_end - 1, %di
    movw $__transient_bytes, %cx
    rep movsb
    movw $__resident_load_end - 1, %si
    movw $__resident_code_end - 1, %di
    movw $__resident_code_bytes, %cx
    rep movsb
    cld
    jmp start_up

    .text
    .code16
    .arch i8086
start_up:
    // FLAGS bits 12 to 15 read as set whatever is written to them on an
    // 8086, 8088 or 80186; an 80286 in real mode keeps them clear.
    pushf
    popw %dx
    movw %dx, %ax
    andb $0x0f, %ah
    pushw %ax
    popf
    pushf
    popw %ax
    andb $0xf0, %ah
    cmpb $0xf0, %ah
    je too_old
    movw %dx, %ax
    orb $0xf0, %ah
    pushw %ax
    popf
    pushf
    popw %ax
    pushw %dx
    popf
    testb $0xf0, %ah
    jnz start_386

// Where the other refusals stand: row 1, column 1, light grey, the cursor
// on the next line; and the same exit code.
too_old:
    xorw %bx, %bx
    xorw %dx, %dx
    movb $0x02, %ah
    int $0x10
    movw $too_old_text, %si
1:
    lodsb
    testb %al, %al
    jz 2f
    movb $0x09, %ah
    movw $0x0007, %bx
    movw $1, %cx
    int $0x10
    incb %dl
    movb $0x02, %ah
    int $0x10
    jmp 1b
2:
    movw $0x0100, %dx
    movb $0x02, %ah
    int $0x10
    movw $(DOS_EXIT << 8), %ax
    int $DOS_INTERRUPT

    .arch generic32
    .code16gcc
start_386:
    movzwl %sp, %esp
    xorl %esi, %esi
    xorl %edi, %edi
    xorl %ecx, %ecx
    // Memory holds whatever earlier programs left there, and the entry
    // lies where the resident part's zeroed data begins.
    xorl %eax, %eax
    movw $__resident_zeroed_start, %di
    movw $__resident_zeroed_words, %cx
    rep stosw
    movw $__lent_start, %di
    movw $__lent_dwords, %cx
    rep stosl
    // What the program file must give back after a child: the transient
    // part as the file holds it, before anything runs.
    callw sum_transient
    movl %edi, transient_sums
    movl %edx, transient_sums + 4

    movw $__init_array_start, %si
1:
    cmpw $__init_array_end, %si
    jae 2f
    calll *(%si)
    addw $4, %si
    jmp 1b
2:
    calll main
    movb $DOS_EXIT, %ah
    int $DOS_INTERRUPT

    .section .rodata.too_old_text, "a"
too_old_text:
    .asciz "Prozessor ab 80386 wird ben\x94tigt !"  // o umlaut
