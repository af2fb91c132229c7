// uint16_t ExecProgram(const char* path, const void* parameter_block)
//
// Loads and runs a program (INT 21h AX=4B00h) with DS:DX = path and
// ES:BX = parameter block, both in our segment. Returns 0, or the DOS
// error code. DOS 2 and 3 return from EXEC with every register but CS:IP
// lost, so all that the compiled code relies on is kept in memory reached
// through CS and restored from there.
    .code16gcc
    .text
    .globl ExecProgram
ExecProgram:
    movl %ebx, %cs:saved_ebx
    movl %esi, %cs:saved_esi
    movl %edi, %cs:saved_edi
    movl %ebp, %cs:saved_ebp
    movw %ds, %cs:saved_ds
    movw %es, %cs:saved_es
    movw %fs, %cs:saved_fs
    movw %gs, %cs:saved_gs
    movl 4(%esp), %edx
    movl 8(%esp), %ebx
    movl %esp, %cs:saved_esp
    movw %ss, %cs:saved_ss
    movw $0x4b00, %ax
    int $0x21
    // Nothing below changes the carry flag before it is read.
    lss %cs:saved_esp, %esp
    movw %cs:saved_ds, %ds
    movw %cs:saved_es, %es
    movw %cs:saved_fs, %fs
    movw %cs:saved_gs, %gs
    movl %cs:saved_ebx, %ebx
    movl %cs:saved_esi, %esi
    movl %cs:saved_edi, %edi
    movl %cs:saved_ebp, %ebp
    cld
    jc 1f
    xorl %eax, %eax
    retl
1:
    movzwl %ax, %eax
    retl

    .data
    .balign 4
saved_esp: .long 0
saved_ss:  .word 0    // right behind saved_esp, as lss reads them
saved_ds:  .word 0
saved_es:  .word 0
saved_fs:  .word 0
saved_gs:  .word 0
    .balign 4
saved_ebx: .long 0
saved_esi: .long 0
saved_edi: .long 0
saved_ebp: .long 0
