// The run of a child, around the part of the program that stays in memory
// while it runs. All the rest of the program's memory goes to the child;
// afterwards the resident part undoes what the child left pointing into
// that memory (interrupt vectors, the mouse driver's event handler), puts
// the interrupt controllers' masks back as the caller kept them in the PSP
// (PSP_INTERRUPT_MASKS), reads the transient part (code and constants)
// back from the program's own file and checks it before any of it runs. See platform/dos/com_program.ld
// for the layout.
//
// RunResident: AX := one of the result codes of resident_part.h; EBP, DS,
// ES, SS and ESP as they were, all other registers lost.
//
// Runs the program whose path childProgram points at (INT 21h AX=4B00h)
// with the parameter block childParameters. While it runs, the program's
// block holds childKeptParagraphs: the resident part, or everything when
// childProgramFile is 0, and then nothing is read back. childProgramFile
// is the offset of the program's own path in the segment childEnvironment.
// The caller sets all of these. When the memory or the file cannot be had
// back, it ends the program itself, with its message on the screen.
//
// Only what runs between the child's start and the check of what was read
// back is resident; the code before and after it is transient, and runs
// while all of the program is there.
#include "failures/reload_failures.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/psp_layout.h"
#include "platform/dos/resident/resident_part.h"
#include "platform/shared/vectors_put_back.h"

#define MOUSE_SET_EVENT_HANDLER 0x000c
#define DOS_FIRST_BLOCK_LIST 0x52
#define BLOCK_SIGNATURE 0
#define BLOCK_OWNER 1
#define BLOCK_PARAGRAPHS 3
#define BLOCK_FOLLOWED 'M'
#define ANSWER_FAIL 3
// In the BIOS data area, from address 0: the keyboard buffer's head and tail.
#define BIOS_KEYBOARD_HEAD 0x41a
#define BIOS_KEYBOARD_TAIL 0x41c
#define PIC_MASTER_MASK_PORT 0x21
#define PIC_SLAVE_MASK_PORT 0xa1

    .code16gcc
    .section .text.run_resident, "ax"
    .globl RunResident
RunResident:
    // The frame pointer goes onto the stack, and with it into the resident
    // part: DOS 2 and 3 return from EXEC with every register but CS:IP lost.
    pushl %ebp

    // The live part of the stack, from SP to its top, goes to the top of
    // the resident stack, and the rest runs below it.
    movw $RESIDENT_STACK_TOO_DEEP, exec_error
    movw %sp, %si
    movw $__stack_top, %cx
    subw %si, %cx
    cmpw $__kept_stack_bytes, %cx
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
    jmp run_child

// Nothing was given away: the stack goes back, and nothing is read.
refused:
    movw %ax, exec_error
    movw $0, childProgramFile
    jmp restore_stack

// What was read back is the program: the vectors as DOS had them at the
// start, which are the ones the program runs a child with, and which DOS
// keeps in the PSP to put back at the program's end; the working buffers
// as at the start, rather than the child's leftovers.
reloaded:
    movb $DOS_CLOSE_FILE, %ah
    int $DOS_INTERRUPT
    ldsw PSP_CRITICAL_ERROR_VECTOR, %dx
    movw $(DOS_SET_VECTOR << 8 | DOS_CRITICAL_ERROR_VECTOR), %ax
    int $DOS_INTERRUPT
    ldsw %cs:PSP_BREAK_VECTOR, %dx
    movw $(DOS_SET_VECTOR << 8 | DOS_BREAK_VECTOR), %ax
    int $DOS_INTERRUPT
    pushw %cs
    popw %ds
    movw $__lent_start, %di
    movw $__lent_dwords, %cx
    xorl %eax, %eax
    rep stosl

return:
    popl %ebp
    movzwl exec_error, %eax
    retl

    .section .resident.text, "ax"
run_child:
    int $DOS_INTERRUPT
    // Nothing below changes the carry flag before it is read. Until the
    // stack goes back to its place, nothing uses ESP's high half.
    movw %cs, %bx
    movw %bx, %ss
    movw %cs:resident_sp, %sp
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
    movw $vectors_put_back, %si
    movw $PSP_VECTOR_COPY, %di
next_vector:
    // Every vector of the list is below 80h.
    lodsb
    cbw
    xchgw %ax, %bx
    shlw $2, %bx
    // The paragraph the handler lies in; past the first megabyte none of
    // the chain's.
    movw %fs:(%bx), %ax
    shrw $4, %ax
    addw %fs:2(%bx), %ax
    jc vector_done
    movw first_block, %dx
next_block:
    movw %dx, %gs
    movw %gs:BLOCK_PARAGRAPHS, %cx
    // Paragraphs from the block's first one, and below it a wrap-around.
    movw %ax, %bp
    subw %dx, %bp
    decw %bp
    cmpw %cx, %bp
    jae 1f
    cmpw $0, %gs:BLOCK_OWNER
    jne vector_done
    movl (%di), %ecx
    cli
    movl %ecx, %fs:(%bx)
    sti
    jmp vector_done
1:
    cmpb $BLOCK_FOLLOWED, %gs:BLOCK_SIGNATURE
    jne vector_done
    addw %cx, %dx
    incw %dx
    jmp next_block
vector_done:
    // On to the next copy; the comparison it makes is not looked at.
    scasl
    cmpw $vectors_put_back_end, %si
    jb next_vector

    // An event handler the child gave the mouse driver lies in that memory
    // too: the driver calls none from now on. The rest of its state stays,
    // and the program sets what it needs of it anew in every cycle. The
    // program runs only where a mouse driver answered.
    movw $MOUSE_SET_EVENT_HANDLER, %ax
    xorw %cx, %cx
    movw $no_events, %dx
    int $0x33

    // The interrupt controllers' masks as they were before the child, now
    // that no vector points into the memory it held: the read-back waits
    // for the disk's interrupt (the floppy's, or the hard disk's through
    // the cascade), and a BIOS that halts for it until an interrupt comes
    // would wait for good with it masked.
    movw PSP_INTERRUPT_MASKS, %ax
    outb %al, $PIC_MASTER_MASK_PORT
    movb %ah, %al
    outb %al, $PIC_SLAVE_MASK_PORT

    // Back to all the memory there is: asking for everything is refused
    // with the largest size possible.
    movw $0xffff, %bx
    movb $DOS_RESIZE_BLOCK, %ah
    int $DOS_INTERRUPT
    cmpw $__occupied_paragraphs, %bx
    jb no_memory
    movb $DOS_RESIZE_BLOCK, %ah
    int $DOS_INTERRUPT
    jnc restore_stack
no_memory:
    movw $no_memory_text, %si
    xorw %di, %di
// The program cannot go on: its message on the cleared screen of the start
// video mode (the program file's own with the file's path on the next
// line), a key pressed after it was shown, the end. DOS puts back the
// vectors and closes the file.
report:
    movb startVideoMode, %al
    cbw
    int $0x10
    testw %di, %di
    jz 1f
    pushw %si
    movw $program_file_text, %si
    callw print
    popw %si
1:
    callw print_line
    testw %di, %di
    jz 2f
    movw %di, %si
    movw childEnvironment, %ds
    callw print_line
2:
    movw $hit_any_key_text, %si
    callw print
    // Keys typed before the report stood there are taken away unread: the
    // keyboard buffer's head moves up to its tail (FS is 0 since the
    // vectors were checked).
    cli
    movw %fs:BIOS_KEYBOARD_TAIL, %ax
    movw %ax, %fs:BIOS_KEYBOARD_HEAD
    sti
    xorb %ah, %ah
    int $0x16
    movw $(DOS_EXIT << 8), %ax
    int $DOS_INTERRUPT

// DS:SI up to its NUL, through the BIOS's teletype output on page 0; with
// print_line, a line end after it, and DS the program's segment again.
print_line:
    callw print
    pushw %cs
    popw %ds
    movw $line_end, %si
print:
    lodsb
    testb %al, %al
    jz 1f
    movb $0x0e, %ah
    movw $0x0007, %bx
    int $0x10
    jmp print
1:
    retw

    // The whole block is the program's again: the live stack goes back to
    // its place, and the rest runs on the program's own large stack.
restore_stack:
    // SP stands where it was set to before the child, on either path. It
    // moves first: an interrupt meanwhile pushes below the copy.
    movw %sp, %si
    movw $resident_stack_top, %cx
    subw %si, %cx
    movw $__stack_top, %di
    subw %cx, %di
    movzwl %di, %esp
    rep movsb

    movw childProgramFile, %si
    testw %si, %si
    jz return
    // Ctrl+Break is let pass, and a disk error while reading fails the
    // call, instead of DOS ending the program half read back. DOS keeps
    // AH and DX: the second handler follows the first.
    movw $(DOS_SET_VECTOR << 8 | DOS_BREAK_VECTOR), %ax
    movw $let_it_pass, %dx
    int $DOS_INTERRUPT
    movb $DOS_CRITICAL_ERROR_VECTOR, %al
    incw %dx
    int $DOS_INTERRUPT

    movw %si, %dx
    movw childEnvironment, %ds
    movw $(DOS_OPEN_FILE << 8), %ax
    int $DOS_INTERRUPT
    pushw %cs
    popw %ds
    jc open_failed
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
    // DOS keeps the registers it returns nothing in: CX is still the count.
    cmpw %cx, %ax
    jne file_unreadable

    // The file stays open until what was read is known to be the program:
    // closed by it, or by DOS at the end.
    callw sum_transient
    cmpl transient_sums, %edi
    jne file_changed
    cmpl transient_sums + 4, %edx
    je reloaded
file_changed:
    movw $file_changed_text, %si
    jmp report_file
// Not there, or unreadable when a disk error was met on the way (DOS may
// then answer that the path is not there).
open_failed:
    movw open_failure_text, %si
    jmp report_file
file_unreadable:
    movw $file_unreadable_text, %si
report_file:
    movw childProgramFile, %di
    jmp report

// Two sums over the double words of the transient part: EDI their sum, EDX
// the sum of the running sums, so that moved words count too. Taken once
// at the start, when the transient part is as the file holds it: in a
// section of its own, so that programs that run no child take only this.
    .section .resident.text.sum_transient, "ax"
    .globl sum_transient
sum_transient:
    movw $__resident_end, %si
    movw $__transient_dwords, %cx
    xorl %edi, %edi
    xorl %edx, %edx
1:
    lodsl
    addl %eax, %edi
    addl %edi, %edx
    loop 1b
    retw

    .section .resident.text, "ax"
let_it_pass:
    iretw
fail_the_call:
    movw $file_unreadable_text, %cs:open_failure_text
    movb $ANSWER_FAIL, %al
    iretw
    .if fail_the_call - let_it_pass != 1
    .error "the critical-error handler must follow the one of Ctrl+Break"
    .endif

no_events:
    lretw

    .section .resident.rodata, "a"
vectors_put_back:      .byte VECTORS_PUT_BACK
vectors_put_back_end:
    .if PSP_VECTOR_COPY + (vectors_put_back_end - vectors_put_back) * 4 > PSP_EXEC_PARAMETERS
    .error "the copy of the vectors would reach EXEC's parameter block"
    .endif
    .irp vector, VECTORS_PUT_BACK
    .if \vector >= 0x80
    .error "a vector from 80h on: the check after the child takes each as a signed byte"
    .endif
    .endr
no_memory_text:        .asciz RELOAD_NO_MEMORY_TEXT
program_file_text:     .asciz RELOAD_PROGRAM_FILE_TEXT
file_missing_text:     .asciz RELOAD_MISSING_TEXT
file_unreadable_text:  .asciz RELOAD_UNREADABLE_TEXT
file_changed_text:     .asciz RELOAD_CHANGED_TEXT
// Printed with the line end that follows it.
hit_any_key_text:      .ascii RELOAD_HIT_ANY_KEY_TEXT
line_end:              .asciz "\r\n"

// The report of an open of the program file that fails. The critical-error
// handler makes it the unreadable file's: the call it fails ends the
// read-back, and the program with it.
    .section .data.open_failure_text, "aw"
    .balign 2
open_failure_text:     .word file_missing_text

    .section .resident.bss.transient_sums, "aw", @nobits
    .balign 4
    .globl transient_sums
transient_sums:        .skip 8
    .section .resident.bss, "aw", @nobits
    .globl childEnvironment, childProgramFile, childParameters
childEnvironment:      .skip 2
childProgramFile:      .skip 2
    .set childParameters, PSP_EXEC_PARAMETERS
exec_error:            .skip 2
resident_sp:           .skip 2
first_block:           .skip 2

// Only read before the child starts.
    .section .lent.run_resident, "aw", @nobits
    .globl childProgram, childKeptParagraphs
childProgram:          .skip 4
childKeptParagraphs:   .skip 2
