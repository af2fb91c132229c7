// Entry of a flat program in the .COM layout. DOS starts it at 100h with
// CS pointing at the PSP; the compiled code expects one segment in all
// segment registers and address registers whose high halves are zero.
#include "dos_calls.h"

    .code16gcc
    .section .resident.entry, "ax"
    .globl _start
_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    // Loading SS holds off interrupts for one instruction: set SP in it.
    movw %ax, %ss
    movl $__stack_top, %esp

    // The file holds the transient part right behind the resident part's
    // initialised data; its place is above the resident part's zeroed
    // memory. The two ranges overlap: move it from its last byte down.
    xorl %esi, %esi
    movw $__transient_load_end - 1, %si
    xorl %edi, %edi
    movw $__transient_end - 1, %di
    xorl %ecx, %ecx
    movw $__transient_bytes, %cx
    std
    rep movsb
    cld
    jmp start_up

// Zeroes DI up to CX. Resident: the resident part zeroes the released
// buffers with it after a child.
    .globl zero_memory
zero_memory:
    subw %di, %cx
    xorb %al, %al
    rep stosb
    retl

    .text
start_up:
    // Memory holds whatever earlier programs left there.
    movw $__resident_zeroed_start, %di
    movw $__resident_zeroed_end, %cx
    calll zero_memory
    movw $__released_start, %di
    movw $__released_end, %cx
    calll zero_memory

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
