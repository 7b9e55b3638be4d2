#pragma once

#include <string>

// Says on standard error what went wrong, as "hanashi: MESSAGE".
void reportError(const std::string& message);
