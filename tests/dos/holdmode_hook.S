// The resident half of HOLDMODE.COM: a hook on the video BIOS that holds
// every switch to mode 12h (640x480, 16 colours) for HOLD_TICKS timer
// ticks before it goes on to the handler it replaced, so that whatever the
// text screen showed right before stands long enough to be seen. Every
// register and flag is left as it was found.
    .code16
    .text

    .globl holdmode_hook, holdmode_old

    .set HOLD_TICKS, 9      // half a second
    .set BIOS_DATA, 0x40
    .set TICKS, 0x6c        // low byte of the BIOS tick count

holdmode_hook:
    cmpw $0x0012, %ax       // AH=00h set mode, AL=12h
    jne 9f
    pushf
    pushw %ds
    pushw %bx
    pushw %cx
    movw $BIOS_DATA, %bx
    movw %bx, %ds
    // The timer must tick meanwhile. Counted as changes of the tick count,
    // which its wrap at midnight cannot stop.
    sti
    movw $HOLD_TICKS, %cx
    movb TICKS, %bl
1:
    cmpb TICKS, %bl
    je 1b
    movb TICKS, %bl
    loop 1b
    popw %cx
    popw %bx
    popw %ds
    popf
9:
    ljmp *%cs:holdmode_old

    .balign 4
holdmode_old: .long 0
