#include "script/script.h"

Script::Script(Novel* novel, std::string_view fileName) : novel(novel) { load(fileName); }
Script::~Script() = default;
void Script::load(std::string_view) {}
void Script::run() {}
