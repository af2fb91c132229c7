// The program's own handlers of INT 23h (Ctrl+C, Ctrl+Break) and INT 24h
// (critical errors). DOS calls them from inside one of its functions, with
// its own stack and segment registers: plain 16-bit code that reaches its
// data through CS and changes no register it must keep.
#define FAIL_ALLOWED_BIT 0x08
#define ANSWER_FAIL 3
#define ANSWER_IGNORE 0

    .code16
    .section .text.dos_handlers, "ax"

// Returning with IRET tells DOS to carry on with the function it was in:
// the break is ignored.
    .globl BreakHandler
BreakHandler:
    iret

// AH bit 3 tells whether DOS takes Fail (DOS 3.1 and later): the call then
// fails with error 83. Earlier versions know only Ignore, Retry and Abort;
// Ignore lets the call return as if it had worked, and the platform finds
// the error recorded here after every file call either way. The error code
// is DI's low byte; the high byte of the record marks it as taken.
    .globl CriticalErrorHandler
CriticalErrorHandler:
    movw %di, %cs:criticalError
    movb $1, %cs:criticalError + 1
    testb $FAIL_ALLOWED_BIT, %ah
    movb $ANSWER_FAIL, %al
    jnz 1f
    movb $ANSWER_IGNORE, %al
1:
    iret
