#pragma once

#include "script/picture_sizing.h"

class Novel;
class Script;

// Asks the kit to start decoding the pictures that the script's commands from next up to its
// next waiting text will load, with the paths and formats the play screen will load them by,
// and to scale each to the size the play screen will ask for, so that the page turn after
// them finds them decoded and scaled. factors are the play screen's factors now.
void prefetchNextPage(const Script& script, const Novel& novel, PictureFactors factors);
