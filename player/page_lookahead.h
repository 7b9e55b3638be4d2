#pragma once

#include "platform/kit.h"
#include "player/foreground_budget.h"
#include "script/picture_sizing.h"

class Novel;
class Script;

// Asks the kit to decode the pictures that the script's commands from next up to its next
// waiting text will load, with the paths and formats the play screen will load them by, and to
// scale each to the size the play screen will ask for: ahead, so that the page turn after them
// finds them decoded and scaled, or at once, at the turn itself, so that they decode side by
// side. factors and foregrounds are the play screen's now; a foreground that the budget will
// refuse is not asked for.
void prefetchNextPage(const Script& script, const Novel& novel, PictureFactors factors,
                      ForegroundBudget foregrounds, DecodeStart start);
