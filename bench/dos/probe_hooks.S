// The resident half of PROBE.COM: hooks on the interrupts a program calls
// (video BIOS 10h, keyboard 16h, DOS 21h, mouse 33h) and on the timer
// (08h). Each samples the caller's stack pointer; the DOS hook also logs
// every program end (AH=4Ch) and the first file write (AH=40h) after one,
// each with the time and the PSP of the program that called. Everything
// runs with interrupts off, as the CPU entered the hook, and leaves all
// registers and flags as it found them before it jumps on to the handler
// it replaced.
//
// The data lives in the code segment, where a second start of the program
// finds it through the DOS vector.
    .code16
    .text

    .globl probe_data
    .globl probe_hook_08, probe_hook_10, probe_hook_16, probe_hook_21, probe_hook_33
    .globl probe_old_08, probe_old_10, probe_old_16, probe_old_21, probe_old_33

// Offsets into probe_data; bench/launcher_bench.py reads the block in this
// layout.
    .set SIGNATURE, 0       // 4 bytes "PRB2"
    .set STACK_LOW, 4       // stack pointers sampled: from this offset
    .set STACK_HIGH, 6      // up to this one
    .set ARMED, 8           // 1 after a program end, until the next write
    .set EVENT_COUNT, 10    // events in the log
    .set EVENTS_LOST, 12    // events the full log had no room for
    .set SAMPLES, 14        // table of 8 entries: segment, lowest SP, count
    .set SAMPLE_SIZE, 6
    .set SAMPLE_ENTRIES, 8
    .set EVENTS, SAMPLES + SAMPLE_SIZE * SAMPLE_ENTRIES
    // The log, in order: kind ('E' an end, 'W' a write), the caller's PSP,
    // BIOS ticks (double word) and the timer's down-counter.
    .set EVENT_SIZE, 10
    .set EVENT_ENTRIES, 32
    .set DATA_SIZE, EVENTS + EVENT_SIZE * EVENT_ENTRIES

.macro HOOK vector
probe_hook_\vector:
    movw %sp, %cs:entry_sp
    call sample
    ljmp *%cs:probe_old_\vector
.endm

    HOOK 08
    HOOK 10
    HOOK 16
    HOOK 33

probe_hook_21:
    movw %sp, %cs:entry_sp
    call sample
    cmpb $0x4c, %ah
    je 1f
    cmpb $0x40, %ah
    jne 2f
    cmpw $0, %cs:probe_data + ARMED
    je 2f
    movw $0, %cs:probe_data + ARMED
    pushw %ax
    movw $'W', %ax
    call log_event
    popw %ax
    jmp 2f
1:
    movw $1, %cs:probe_data + ARMED
    pushw %ax
    movw $'E', %ax
    call log_event
    popw %ax
2:
    ljmp *%cs:probe_old_21

// Lowest stack pointer per stack segment, for pointers inside the range.
sample:
    pushf
    pushw %ax
    pushw %bx
    pushw %cx
    movw %cs:entry_sp, %ax
    cmpw %cs:probe_data + STACK_LOW, %ax
    jb 9f
    cmpw %cs:probe_data + STACK_HIGH, %ax
    ja 9f
    movw %ss, %cx
    movw $probe_data + SAMPLES, %bx
    // The segment's entry, or the first free one; a full table drops it.
3:
    cmpw $probe_data + SAMPLES + SAMPLE_SIZE * SAMPLE_ENTRIES, %bx
    jae 9f
    cmpw %cx, %cs:(%bx)
    je 5f
    cmpw $0, %cs:(%bx)
    je 4f
    addw $SAMPLE_SIZE, %bx
    jmp 3b
4:
    movw %cx, %cs:(%bx)
    movw %ax, %cs:2(%bx)
5:
    cmpw %cs:2(%bx), %ax
    jae 6f
    movw %ax, %cs:2(%bx)
6:
    incw %cs:4(%bx)
9:
    popw %cx
    popw %bx
    popw %ax
    popf
    ret

// Logs an event of kind AX, now, for the program DOS runs; a full log
// counts it as lost. Keeps AX.
log_event:
    pushf
    pushw %ax
    pushw %bx
    pushw %cx
    pushw %dx
    pushw %si
    movw %cs:probe_data + EVENT_COUNT, %si
    cmpw $EVENT_ENTRIES, %si
    jb 1f
    incw %cs:probe_data + EVENTS_LOST
    jmp 9f
1:
    incw %cs:probe_data + EVENT_COUNT
    imulw $EVENT_SIZE, %si, %si
    addw $probe_data + EVENTS, %si
    movw %ax, %cs:(%si)
    // DOS is not entered yet, so it can be asked for the caller's PSP.
    movb $0x62, %ah
    pushf
    lcall *%cs:probe_old_21
    movw %bx, %cs:2(%si)
    call read_time
    movw %ax, %cs:4(%si)
    movw %dx, %cs:6(%si)
    movw %cx, %cs:8(%si)
9:
    popw %si
    popw %dx
    popw %cx
    popw %bx
    popw %ax
    popf
    ret

// DX:AX = BIOS ticks, CX = timer channel 0's down-counter (the install
// set it to count once per tick). A tick whose interrupt is still pending
// is counted: the counter has then just started again from the top.
read_time:
    pushw %ds
    xorb %al, %al
    outb %al, $0x43
    inb $0x40, %al
    movb %al, %cl
    inb $0x40, %al
    movb %al, %ch
    movw $0x40, %ax
    movw %ax, %ds
    movw 0x6c, %ax
    movw 0x6e, %dx
    popw %ds
    pushw %ax
    movb $0x0a, %al        // read the request register next
    outb %al, $0x20
    inb $0x20, %al
    testb $1, %al
    popw %ax
    jz 1f
    pushw %cx
    decw %cx               // 0 stands for 65,536
    cmpw $0x7fff, %cx
    popw %cx
    jb 1f
    addw $1, %ax
    adcw $0, %dx
1:
    ret

    .balign 4
probe_old_08: .long 0
probe_old_10: .long 0
probe_old_16: .long 0
probe_old_21: .long 0
probe_old_33: .long 0
entry_sp:     .word 0
probe_data:
    .ascii "PRB2"
    .fill DATA_SIZE - 4, 1, 0
    .globl probe_data_end
probe_data_end:
