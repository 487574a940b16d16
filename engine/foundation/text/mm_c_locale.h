#pragma once

#include <cstdarg>
#include <cstddef>
#include <locale.h>

// Number text must read and write the same on every machine, whatever locale the user or
// a library has set: these helpers always work in the "C" locale.

// The process's "C" locale object, created on first use and kept for the whole run.
locale_t mm_c_locale();

// snprintf under the "C" locale. The text is always cut to fit `size` bytes with its
// terminator; returns what snprintf returns (the untruncated length, or < 0 on error).
int mm_c_snprintf(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int mm_c_vsnprintf(char* buffer, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// strtod / strtoll / strtoull under the "C" locale; `end` may be null.
double mm_c_strtod(const char* text, char** end);
long long mm_c_strtoll(const char* text, char** end, int base);
unsigned long long mm_c_strtoull(const char* text, char** end, int base);
