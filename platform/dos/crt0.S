// Entry of a flat program in the .COM layout. DOS starts it at 100h with
// CS pointing at the PSP; the compiled code expects one segment in all
// segment registers and address registers whose high halves are zero.
    .code16gcc
    .section .text.start, "ax"
    .globl _start
_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    // Loading SS holds off interrupts for one instruction: set SP in it.
    movw %ax, %ss
    movl $__stack_top, %esp
    cld

    // Memory holds whatever earlier programs left there.
    xorl %edi, %edi
    movw $__bss_start, %di
    xorl %ecx, %ecx
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb

    xorl %esi, %esi
    movw $__init_array_start, %si
1:
    cmpw $__init_array_end, %si
    jae 2f
    calll *(%si)
    addw $4, %si
    jmp 1b
2:
    calll main
    movb $0x4c, %ah
    int $0x21
