#pragma once
// Reads the characters of a text byte by byte: UTF-8 where the bytes are valid UTF-8, and the
// Latin-1 character of the byte wherever they are not, so that every byte stands for something.

#include <cstddef>
#include <string>
#include <string_view>

// The character at position, moving position past the bytes it took. position < text.size().
char32_t read_character(std::string_view text, std::size_t& position);
// Appends the character's UTF-8 bytes: the one way back from what read_character gives.
void append_utf8(std::string& text, char32_t character);
