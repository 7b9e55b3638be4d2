#pragma once

#include <string>
#include <string_view>

// Script bytes as HTML text that shows the characters the screen draws for them: UTF-8 where
// the bytes are valid UTF-8, and the Latin-1 character of every other byte. Markup characters
// are escaped, so nothing in a novel can become markup; control bytes show as their pictures
// (a carriage return as U+240D), the tab excepted, and the C1 controls as U+FFFD.
std::string htmlText(std::string_view bytes);
