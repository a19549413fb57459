// The runtime globals that a generated program defines in its data template, laid
// out the same way (the temporary ring twB0, six RAMs in twB1, twB7 is contiguous),
// so the library links and runs inside the test program as it does in a program.
        .data
        .globl  _bufaddr, _buf2, _twC0, _twC1, _twC2, _twB0, _twB7, _twDst, _twSrc
        .globl  _twCB, _twCBF, _twKeyE, _twMseE, _twICON, _FPUsw, _FPUcw, _FPUerr
        .globl  _twCrLf, _twNull, _twComma, _twSpace, _twTab, _twQuote, _twFont, _twDC
        .globl  _twItem, _twInst, _twStdI, _twStdO, _twStdE, _twIco
        .globl  _tw0, _tw1, _tw2, _tw3, _tw4, _tw5, _tw6, _tw7, _tw8, _tw9, _tw10
        .globl  _twD0, _twN0, _twT0, _twHex
        .globl  _twError, _twTrap, _twConsole
        .globl  _twApp, _twFILEREC, _ConScrBI
_bufaddr: .long 0
_buf2:    .fill 28, 1, 0
_twC0:    .fill 28, 1, 0
_twC1:    .fill 28, 1, 0
_twC2:    .fill 28, 1, 0
_twB0:    .fill 28, 1, 0
_twB1:    .fill 168, 1, 0
_twB7:    .fill 28, 1, 0
_twDst:   .long 0
_twSrc:   .long 0
_twCB:    .fill 28, 1, 0
_twCBF:   .long 1
_twKeyE:  .fill 16, 1, 0
_twMseE:  .fill 16, 1, 0
_twICON:  .ascii "AppIco"
          .byte 0, 0
_FPUsw:   .short 0
_FPUcw:   .short 0
_FPUerr:  .long 0
_twCrLf:  .byte 13, 10
_twNull:  .byte 0, 0
_twComma: .byte 44, 0
_twSpace: .byte 32, 0
_twTab:   .byte 9, 0
_twQuote: .byte 34, 0
_twFont:  .long 0
_twDC:    .long 0
_twItem:  .long 0
_twInst:  .long 0
_twStdI:  .long 0
_twStdO:  .long 1
_twStdE:  .long 2
_twIco:   .long 0
_tw0:     .long 0
_tw1:     .long 0
_tw2:     .long 0
_tw3:     .long 0
_tw4:     .long 0
_tw5:     .long 0
_tw6:     .long 0
_tw7:     .long 0
_tw8:     .long 0
_tw9:     .long 0
_tw10:    .long 0
_twD0:    .fill 8, 1, 0
_twN0:    .long 0
_twT0:    .long 0
_twHex:   .fill 12, 1, 0
_twError: .long 0
_twTrap:  .long 0
_twConsole: .long 1
_twApp:   .asciz "runtime_tests"
_twFILEREC: .fill 318, 1, 0
_ConScrBI: .fill 22, 1, 0
