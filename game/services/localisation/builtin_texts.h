#pragma once

#include <cstdint>

constexpr uint32_t builtin_text_count = 2400;

// The built-in English texts by text id, compiled in from builtin_texts.txt at build time
// (tools/builtin_texts_compiler). They live as long as the program.
extern const char* const builtin_texts[builtin_text_count];
