// The part of the program that stays in memory while a child runs. It
// hands all the rest of the program's memory to the child and afterwards
// reads the transient part (code and constants) back from the program's
// own file and checks it before any of it runs. See com_program.ld for
// the layout.
//
// uint16_t RunResident()
//
// Runs the program whose path stands at childProgram (offset, segment: the
// interpreter's in the environment, or a program's in the PSP) (INT 21h
// AX=4B00h) with the parameter block childParameters. While it runs, the
// program's block holds childKeptParagraphs: the resident part, or
// everything when childProgramFile is 0, and then nothing is read back.
// childProgramFile is the offset of the program's own path in the
// environment segment childEnvironment. The caller sets all of these: they lie in the
// resident part. Returns 0, or the DOS error of the shrink or of EXEC.
// When the memory or the file cannot be had back, it ends the program
// itself, with its message on the screen. Whatever the child left pointing
// into the memory it held, interrupt vectors and the mouse driver's event
// handler, is undone before that memory is filled again.
#include "platform/dos/dos_calls.h"
#include "platform/dos/psp_layout.h"
#include "platform/reload_failures.h"
#include "platform/vectors_put_back.h"

#define MOUSE_VECTOR (0x33 * 4)
#define MOUSE_SET_EVENT_HANDLER 0x000c
#define DOS_FIRST_BLOCK_LIST 0x52
#define BLOCK_SIGNATURE 0
#define BLOCK_OWNER 1
#define BLOCK_PARAGRAPHS 3
#define BLOCK_FOLLOWED 'M'

// The resident stack: at its top the live part of the caller's stack (136
// bytes from the launcher's play cycle), and below it room for what DOS
// and interrupts push around the child's run and a report of too little
// memory. All else runs on the program's own stack.
#define KEPT_STACK_LIMIT 160
#define RESIDENT_STACK_BYTES (KEPT_STACK_LIMIT + 160)
// Returned when the caller's stack is deeper than the room kept for it.
#define STACK_TOO_DEEP 0xFFFF

    .code16gcc
    .section .resident.text, "ax"
    .globl RunResident
RunResident:
    // The registers the compiled code keeps go onto its stack, and with it
    // into the resident part: DOS 2 and 3 return from EXEC with every
    // register but CS:IP lost.
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %fs
    pushw %gs

    // What the file must give back, as the program runs now.
    calll sum_transient
    movw %bx, transient_sums
    movw %dx, transient_sums + 2

    // The live part of the stack, from SP to its top, goes to the top of
    // the resident stack, and the rest runs below it.
    movw $STACK_TOO_DEEP, exec_error
    movw %sp, %si
    movw $__stack_top, %cx
    subw %si, %cx
    cmpw $KEPT_STACK_LIMIT, %cx
    ja return
    movw $resident_stack_top, %di
    subw %cx, %di
    movw %di, resident_sp
    rep movsb
    movzwl resident_sp, %esp

    movw childKeptParagraphs, %bx
    movb $DOS_RESIZE_BLOCK, %ah
    int $DOS_INTERRUPT
    jc refused

    // What the vectors are before the child, and where the chain of memory
    // blocks begins, for the check afterwards.
    xorw %ax, %ax
    movw %ax, %fs
    movw $vectors_put_back, %bx
    movw $PSP_VECTOR_COPY, %di
1:
    movzbw (%bx), %si
    shlw $2, %si
    movl %fs:(%si), %eax
    stosl
    incw %bx
    cmpw $vectors_put_back_end, %bx
    jb 1b
    movb $DOS_FIRST_BLOCK_LIST, %ah
    int $DOS_INTERRUPT
    movw %es:-2(%bx), %ax
    movw %ax, first_block
    pushw %cs
    popw %es

    movw $childParameters, %bx
    ldsw childProgram, %dx
    movw $(DOS_EXEC << 8 | DOS_EXEC_LOAD_AND_RUN), %ax
    int $DOS_INTERRUPT
    // Nothing below changes the carry flag before it is read.
    movw %cs, %bx
    movw %bx, %ss
    movzwl %cs:resident_sp, %esp
    movw %bx, %ds
    movw %bx, %es
    cld
    jc 1f
    xorw %ax, %ax
1:
    movw %ax, exec_error

    // Before anything calls through them: a vector the child left pointing
    // into a block that is free now goes back to what it was before, since
    // that memory is filled again soon. Vectors into memory still held (a
    // program the child left resident, DOS's own) stay.
    xorw %ax, %ax
    movw %ax, %fs
    movw $vectors_put_back, %bx
    movw $PSP_VECTOR_COPY, %di
next_vector:
    movzbw (%bx), %si
    shlw $2, %si
    // The paragraph the handler lies in; past the first megabyte none of
    // the chain's.
    movw %fs:(%si), %ax
    shrw $4, %ax
    addw %fs:2(%si), %ax
    jc vector_done
    movw first_block, %dx
next_block:
    movw %dx, %gs
    // Paragraphs from the block's first one, and below it a wrap-around.
    movw %ax, %bp
    subw %dx, %bp
    decw %bp
    cmpw %gs:BLOCK_PARAGRAPHS, %bp
    jae 1f
    cmpw $0, %gs:BLOCK_OWNER
    jne vector_done
    movl (%di), %ecx
    cli
    movl %ecx, %fs:(%si)
    sti
    jmp vector_done
1:
    cmpb $BLOCK_FOLLOWED, %gs:BLOCK_SIGNATURE
    jne vector_done
    addw %gs:BLOCK_PARAGRAPHS, %dx
    incw %dx
    jmp next_block
vector_done:
    addw $4, %di
    incw %bx
    cmpw $vectors_put_back_end, %bx
    jb next_vector

    // An event handler the child gave the mouse driver lies in that memory
    // too: the driver calls none from now on. The rest of its state stays,
    // and the program sets what it needs of it anew in every cycle.
    cmpl $0, %fs:MOUSE_VECTOR
    je 1f
    movw $MOUSE_SET_EVENT_HANDLER, %ax
    xorw %cx, %cx
    movw $no_events, %dx
    int $0x33
1:

    // Back to all the memory there is: asking for everything is refused
    // with the largest size possible.
    movw $0xffff, %bx
    movb $DOS_RESIZE_BLOCK, %ah
    int $DOS_INTERRUPT
    cmpw $__occupied_paragraphs, %bx
    jb no_memory
    movb $DOS_RESIZE_BLOCK, %ah
    int $DOS_INTERRUPT
    jc no_memory

    // The whole block is the program's again: the live stack goes back to
    // its place, and the rest runs on the program's own large stack.
restore_stack:
    movw resident_sp, %si
    movw $resident_stack_top, %cx
    subw %si, %cx
    movw $__stack_top, %di
    subw %cx, %di
    movw %di, %ax
    rep movsb
    movzwl %ax, %esp

    cmpw $0, childProgramFile
    je return
    // A disk error while reading fails the call, and Ctrl+Break is let
    // pass, instead of DOS ending the program half read back.
    movw $(DOS_SET_VECTOR << 8 | DOS_CRITICAL_ERROR_VECTOR), %ax
    movw $fail_the_call, %dx
    int $DOS_INTERRUPT
    movw $(DOS_SET_VECTOR << 8 | DOS_BREAK_VECTOR), %ax
    movw $let_it_pass, %dx
    int $DOS_INTERRUPT

    movw childProgramFile, %dx
    movw childEnvironment, %ds
    movw $(DOS_OPEN_FILE << 8), %ax
    int $DOS_INTERRUPT
    pushw %cs
    popw %ds
    jc file_missing
    movw %ax, %bx
    // A file of another length is another file. Of one that has the length,
    // a short read is a failed read, not a changed file: a medium taken
    // away can end a read early without an error.
    movw $(DOS_SEEK_FILE << 8 | DOS_SEEK_FROM_END), %ax
    xorw %cx, %cx
    xorw %dx, %dx
    int $DOS_INTERRUPT
    jc file_unreadable
    testw %dx, %dx
    jnz file_changed
    cmpw $__program_file_bytes, %ax
    jne file_changed
    movw $(DOS_SEEK_FILE << 8 | DOS_SEEK_FROM_START), %ax
    movw $__transient_file_offset, %dx
    int $DOS_INTERRUPT
    jc file_unreadable
    movb $DOS_READ_FILE, %ah
    movw $__transient_bytes, %cx
    movw $__resident_end, %dx
    int $DOS_INTERRUPT
    jc file_unreadable
    pushw %ax
    movb $DOS_CLOSE_FILE, %ah
    int $DOS_INTERRUPT
    popw %ax
    cmpw $__transient_bytes, %ax
    jne file_unreadable

    // The vectors as DOS had them at the start, which are the ones the
    // program runs a child with, and which DOS keeps in the PSP to put
    // back at the program's end.
    ldsw PSP_CRITICAL_ERROR_VECTOR, %dx
    movw $(DOS_SET_VECTOR << 8 | DOS_CRITICAL_ERROR_VECTOR), %ax
    int $DOS_INTERRUPT
    ldsw %cs:PSP_BREAK_VECTOR, %dx
    movw $(DOS_SET_VECTOR << 8 | DOS_BREAK_VECTOR), %ax
    int $DOS_INTERRUPT
    pushw %cs
    popw %ds

    calll sum_transient
    cmpw transient_sums, %bx
    jne file_changed
    cmpw transient_sums + 2, %dx
    jne file_changed
    // The working buffers as at the start, rather than the child's leftovers.
    movw $__released_start, %di
    movw $__released_end, %cx
    calll zero_memory

return:
    popw %gs
    popw %fs
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    movzwl exec_error, %eax
    retl

// Nothing was given away: the stack goes back, and nothing is read.
refused:
    movw %ax, exec_error
    movw $0, childProgramFile
    jmp restore_stack

// Two sums over the words of the transient part: BX their sum, DX the sum
// of the running sums, so that moved words count too.
sum_transient:
    movw $__resident_end, %si
    movw $__transient_words, %cx
    xorw %bx, %bx
    xorw %dx, %dx
1:
    lodsw
    addw %ax, %bx
    addw %bx, %dx
    loop 1b
    retl

fail_the_call:
    movb $3, %al
let_it_pass:
    iretw

no_events:
    lretw

file_missing:
    movw $file_missing_text, %si
    jmp report_file
file_unreadable:
    movw $file_unreadable_text, %si
    jmp report_file
file_changed:
    movw $file_changed_text, %si
report_file:
    movw childProgramFile, %di
    jmp report
no_memory:
    movw $no_memory_text, %si
    xorw %di, %di
// The program cannot go on: its message on the cleared screen of the start
// video mode, a key pressed after it was shown, the end. DOS puts back the
// vectors and closes the file.
report:
    movzbw startVideoMode, %ax
    int $0x10
    calll print
    testw %di, %di
    jz 1f
    movw %di, %si
    movw childEnvironment, %ds
    calll print
    pushw %cs
    popw %ds
    movw $line_end, %si
    calll print
1:
    movw $hit_any_key_text, %si
    calll print
2:
    movb $0x01, %ah
    int $0x16
    jz 3f
    xorb %ah, %ah
    int $0x16
    jmp 2b
3:
    xorb %ah, %ah
    int $0x16
    movw $(DOS_EXIT << 8), %ax
    int $DOS_INTERRUPT

// DS:SI up to its NUL, through the BIOS's teletype output on page 0.
print:
    lodsb
    testb %al, %al
    jz 1f
    movb $0x0e, %ah
    movw $0x0007, %bx
    int $0x10
    jmp print
1:
    retl

    .section .resident.rodata, "a"
vectors_put_back:      .byte VECTORS_PUT_BACK
vectors_put_back_end:
    .if PSP_VECTOR_COPY + (vectors_put_back_end - vectors_put_back) * 4 > PSP_COMMAND_TAIL
    .error "the copy of the vectors would reach the child's command tail"
    .endif
no_memory_text:        .ascii RELOAD_NO_MEMORY_TEXT
line_end:              .asciz "\r\n"
file_missing_text:     .ascii RELOAD_FILE_MISSING_TEXT
                       .asciz "\r\n"
file_unreadable_text:  .ascii RELOAD_FILE_UNREADABLE_TEXT
                       .asciz "\r\n"
file_changed_text:     .ascii RELOAD_FILE_CHANGED_TEXT
                       .asciz "\r\n"
hit_any_key_text:      .ascii RELOAD_HIT_ANY_KEY_TEXT
                       .asciz "\r\n"

    .section .resident.bss, "aw", @nobits
    .balign 2
    .globl childEnvironment, childProgram, childProgramFile
    .globl childKeptParagraphs, childParameters
childEnvironment:      .skip 2
childProgram:          .skip 4
childProgramFile:      .skip 2
childKeptParagraphs:   .skip 2
childParameters:       .skip 14
exec_error:            .skip 2
first_block:           .skip 2
resident_sp:           .skip 2
transient_sums:        .skip 4
resident_stack:        .skip RESIDENT_STACK_BYTES
resident_stack_top:
