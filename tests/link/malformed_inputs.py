#!/usr/bin/env python3
"""tarnlink and tarnrc on bad input: every case ends in a clear error on standard
error, exit code 1 and no output file; never a crash, never a file half written.
   malformed_inputs.py TARNLINK TARNRC"""
import os
import struct
import subprocess
import sys
import tempfile

MAIN = """
    .section .drectve,"yn"
    .ascii "-entry:twStart "
    .text
    .globl _twStart
_twStart:
    call _helper
    pushl %eax
    call _ExitProcess@4
"""
HELPER = """
    .text
    .globl _helper
_helper:
    movl $value, %eax
    movl (%eax), %eax
    ret
    .data
value:
    .long 7
"""

failures = []


def check(label, condition, detail=''):
    if not condition:
        failures.append(f'{label}: {detail}')


def assemble(work, name, source):
    with open(os.path.join(work, name + '.s'), 'w') as out:
        out.write(source)
    subprocess.run(['llvm-mc', '-triple=i386-pc-win32', '-filetype=obj', '-o',
                    os.path.join(work, name + '.obj'), os.path.join(work, name + '.s')],
                   check=True)


def run(tool, work, args):
    return subprocess.run([tool] + args, cwd=work, capture_output=True, text=True, timeout=60)


def expect_error(tool, work, args, label, wanted, output):
    result = run(tool, work, args)
    check(label, result.returncode == 1, f'exit code {result.returncode}: {result.stderr}')
    check(label, wanted in result.stderr, f'expected "{wanted}" in: {result.stderr!r}')
    check(label, not os.path.exists(os.path.join(work, output)), f'{output} was written')


def link_args(*inputs):
    return ['-subsystem:CONSOLE', '-out:prog.exe'] + list(inputs)


def corrupted(data, offset, value, size=4):
    data = bytearray(data)
    data[offset:offset + size] = value.to_bytes(size, 'little')
    return bytes(data)


def link_cases(tarnlink, work):
    assemble(work, 'main', MAIN)
    assemble(work, 'helper', HELPER)
    assemble(work, 'again', HELPER)
    assemble(work, 'noentry', '.text\n.globl _twStart\n_twStart:\n ret\n')
    subprocess.run(['llvm-ar', 'rcs', '--format=gnu', os.path.join(work, 'helper.lib'),
                    os.path.join(work, 'helper.obj')], check=True)
    result = run(tarnlink, work, link_args('main.obj', 'helper.lib'))
    check('good link', result.returncode == 0 and os.path.exists(os.path.join(work, 'prog.exe')),
          result.stderr)
    os.remove(os.path.join(work, 'prog.exe'))

    expect_error(tarnlink, work, link_args('main.obj'), 'undefined',
                 'undefined symbol: _helper (referenced by main.obj)', 'prog.exe')
    expect_error(tarnlink, work, link_args('main.obj', 'helper.obj', 'again.obj'), 'duplicate',
                 'duplicate symbol _helper in helper.obj and again.obj', 'prog.exe')
    expect_error(tarnlink, work, link_args('noentry.obj'), 'no entry', 'no entry point', 'prog.exe')
    expect_error(tarnlink, work, link_args('missing.obj'), 'missing file', 'cannot find missing.obj',
                 'prog.exe')
    expect_error(tarnlink, work, ['-subsystem:NATIVE', 'main.obj'], 'bad subsystem',
                 'unknown subsystem NATIVE', 'main.exe')

    obj = open(os.path.join(work, 'main.obj'), 'rb').read()
    lib = open(os.path.join(work, 'helper.lib'), 'rb').read()
    symbols = struct.unpack_from('<I', obj, 8)[0]
    text_relocations = struct.unpack_from('<I', obj, 20 + 24)[0]
    bad_objects = {
        'symbol table outside the file': corrupted(obj, 8, len(obj) + 100),
        'symbol count too large': corrupted(obj, 12, 0x10000000),
        'section data outside the file': corrupted(obj, 20 + 20, len(obj) - 2),
        'relocation to a missing symbol': corrupted(obj, text_relocations + 4, 999),
        'relocation outside its section': corrupted(obj, text_relocations, 0xFFFFFF),
        'string table length too large': corrupted(obj, symbols + 18 * struct.unpack_from(
            '<I', obj, 12)[0], 0x7FFFFFFF),
        'other machine': corrupted(obj, 0, 0x8664, 2),
    }
    bad_objects.update({f'object cut at {n}': obj[:n] for n in range(0, len(obj), 9)})
    bad_libraries = {f'archive cut at {n}': lib[:n] for n in range(8, len(lib), 11)}
    bad_libraries['member size not a number'] = lib[:8 + 48] + b'12x4567890' + lib[8 + 58:]
    bad_libraries['no symbol index'] = b'!<arch>\n'
    for label, data in bad_objects.items():
        with open(os.path.join(work, 'bad.obj'), 'wb') as out:
            out.write(data)
        expect_error(tarnlink, work, link_args('bad.obj', 'helper.lib'), label, 'error:', 'prog.exe')
    for label, data in bad_libraries.items():
        with open(os.path.join(work, 'bad.lib'), 'wb') as out:
            out.write(data)
        expect_error(tarnlink, work, link_args('main.obj', 'bad.lib'), label, 'error:', 'prog.exe')


def resource_cases(tarnrc, work):
    with open(os.path.join(work, 'data.bin'), 'wb') as out:
        out.write(b'\0\1\2')
    with open(os.path.join(work, 'fake.ico'), 'wb') as out:
        out.write(b'\0\0\1\0\9\0')  # nine images announced, none there
    good = 'Data RCDATA MOVEABLE PURE LOADONCALL DISCARDABLE "data.bin"'
    scripts = {
        'missing file': ('X RCDATA MOVEABLE PURE LOADONCALL DISCARDABLE "none.bin"',
                         'rsrc.rc(2): error: cannot open file none.bin'),
        'unknown word': ('X RCDATA MOVEABLE SHARED "data.bin"', 'rsrc.rc(2): error: unknown word SHARED'),
        'no file': ('X RCDATA', 'rsrc.rc(2): error: expected NAME TYPE "FILE"'),
        'unquoted file': ('X RCDATA PURE data.bin', 'rsrc.rc(2): error: expected a quoted file name'),
        'unterminated': ('X RCDATA PURE "data.bin', 'rsrc.rc(2): error: unterminated file name'),
        'not a bitmap': ('X BITMAP PURE "data.bin"', 'rsrc.rc(2): error: data.bin is not a bitmap'),
        'truncated icon': ('X ICON PURE "fake.ico"', 'rsrc.rc(2): error: fake.ico is truncated'),
        'twice': (good, 'rsrc.rc(2): error: resource DATA is defined twice'),
    }
    for label, (line, wanted) in scripts.items():
        with open(os.path.join(work, 'rsrc.rc'), 'w', newline='') as out:
            out.write(good + '\r\n' + line + '\r\n')
        expect_error(tarnrc, work, [], label, wanted, 'rsrc.obj')


def main():
    tarnlink, tarnrc = (os.path.abspath(tool) for tool in sys.argv[1:3])
    with tempfile.TemporaryDirectory() as work:
        link_cases(tarnlink, work)
        resource_cases(tarnrc, work)
    for failure in failures:
        print('FAIL', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
