/*
 * Gives a command the stage its script is playing on.
 */
#include "script/command.h"

#include "script/script.h"

Stage& Command::stage() const {
    return *script->playingStage();
}
