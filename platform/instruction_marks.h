#pragma once
// Marks where the program's frames and script commands begin, for tools/count-mips-instructions.
// In the MIPS build a mark is a getppid system call with the mark in its unused arguments, which
// the counting qemu plugin sees (it cannot read the guest's memory) and the kernel ignores; it
// draws nothing and logs nothing, and costs some 25 instructions and the call. The other builds
// have no such reader, and a mark is nothing.

#include <cstdint>

#if defined(__mips__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

enum class InstructionMark : long { frame = 1, command = 2, commandsDone = 3 };

// "HANA": tells the plugin's getppid calls from any other.
constexpr long instruction_mark_tag = 0x414e4148;

// value: the frame's number, or the command's script line (from 1).
inline void mark_instructions([[maybe_unused]] InstructionMark mark, [[maybe_unused]] uint64_t value) {
#if defined(__mips__)
    syscall(SYS_getppid, instruction_mark_tag, static_cast<long>(mark), static_cast<long>(value));
#endif
}
