/*
 * Fills a ProgramShare from the constants of the MIPS memory header, with a text saying how they
 * were measured.
 */
#include "author/check/program_share.h"

#include "platform/mips_program_memory.h"

ProgramShare handheldProgramShare() {
    ProgramShare share;
    share.image = mips_program_image_bytes;
    share.heap = mips_selection_screen_heap_bytes;
    share.source =
        "measured from the build for the handheld's MIPS CPU (its image, and its heap at the selection "
        "screen)";
    return share;
}
