/*
 * A qemu plugin that counts the guest instructions each guest thread executes, and reports
 * them at each mark the program makes (platform/instruction_marks.h): a getppid system call
 * whose first argument is the tag "HANA", whose second is the mark's kind and whose third its
 * value. qemu 7.2's plugins cannot read guest memory or registers, but they see a system
 * call's arguments.
 *
 * At each mark it writes, through qemu's log (-d plugin -D FILE), one line:
 *   mark KIND VALUE OWN OTHERS
 * OWN: the instructions of the marking thread since its last mark; OTHERS: those of every other
 * thread since the last mark of any thread. At exit: "total N" over every thread.
 *
 * Built by tools/build-instruction-counter against the plugin header of Debian 12's qemu.
 */
#include <inttypes.h>
#include <qemu-plugin.h>
#include <stdio.h>

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

enum { most_threads = 256 };
/* MIPS o32 numbers its system calls from 4000; getppid is 64 there. */
static const int64_t getppid_call = 4064;
static const uint64_t mark_tag = 0x414e4148;

static uint64_t executed[most_threads];
/* Each thread's count at its last mark, and every thread's at the last mark of any. */
static uint64_t atOwnMark[most_threads];
static uint64_t atAnyMark[most_threads];

static unsigned int slot(unsigned int vcpu)
{
    return vcpu % most_threads;
}

static void blockExecuted(unsigned int vcpu, void *instructions)
{
    __atomic_fetch_add(&executed[slot(vcpu)], (uint64_t)(uintptr_t)instructions, __ATOMIC_RELAXED);
}

/*
 * A callback for each block executed rather than an inline add: 7.2's inline operations add to
 * one counter that every thread shares, and the look-ahead's worker must be told apart.
 */
static void blockTranslated(qemu_plugin_id_t id, struct qemu_plugin_tb *block)
{
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_cb(block, blockExecuted, QEMU_PLUGIN_CB_NO_REGS,
                                         (void *)(uintptr_t)qemu_plugin_tb_n_insns(block));
}

static uint64_t countOf(unsigned int thread)
{
    return __atomic_load_n(&executed[thread], __ATOMIC_RELAXED);
}

static void systemCall(qemu_plugin_id_t id, unsigned int vcpu, int64_t number, uint64_t tag,
                       uint64_t kind, uint64_t value, uint64_t a4, uint64_t a5, uint64_t a6,
                       uint64_t a7, uint64_t a8)
{
    (void)id, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8;
    if (number != getppid_call || tag != mark_tag) {
        return;
    }
    const unsigned int own = slot(vcpu);
    const uint64_t ownCount = countOf(own);
    uint64_t others = 0;
    for (unsigned int thread = 0; thread < most_threads; ++thread) {
        const uint64_t count = thread == own ? ownCount : countOf(thread);
        if (thread != own) {
            others += count - atAnyMark[thread];
        }
        atAnyMark[thread] = count;
    }
    char line[128];
    snprintf(line, sizeof line, "mark %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", kind, value,
             ownCount - atOwnMark[own], others);
    atOwnMark[own] = ownCount;
    qemu_plugin_outs(line);
}

static void programExited(qemu_plugin_id_t id, void *unused)
{
    (void)id, (void)unused;
    uint64_t total = 0;
    for (unsigned int thread = 0; thread < most_threads; ++thread) {
        total += countOf(thread);
    }
    char line[64];
    snprintf(line, sizeof line, "total %" PRIu64 "\n", total);
    qemu_plugin_outs(line);
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                                           char **argv)
{
    (void)info, (void)argc, (void)argv;
    qemu_plugin_register_vcpu_tb_trans_cb(id, blockTranslated);
    qemu_plugin_register_vcpu_syscall_cb(id, systemCall);
    qemu_plugin_register_atexit_cb(id, programExited, NULL);
    return 0;
}
