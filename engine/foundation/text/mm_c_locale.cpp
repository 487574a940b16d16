/*
 * Formats and parses numbers under a fixed "C" locale, so the decimal separator is a point
 * whatever locale the process has set. One locale object is made on first use and shared from then
 * on; the parsers take it as an argument, while formatting switches the calling thread to it.
 */
#include "engine/foundation/text/mm_c_locale.h"

#include <cstdio>
#include <cstdlib>
#include <new>

locale_t mm_c_locale()
{
    // If the creation throws, the static stays uninitialised and the next call tries again.
    static const locale_t c_locale = [] {
        locale_t created = newlocale(LC_ALL_MASK, "C", locale_t(0));
        // "C" always exists; only memory exhaustion can make this fail.
        if (created == locale_t(0))
            throw std::bad_alloc();
        return created;
    }();
    return c_locale;
}

int mm_c_snprintf(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = mm_c_vsnprintf(buffer, size, format, args);
    va_end(args);
    return result;
}

int mm_c_vsnprintf(char* buffer, std::size_t size, const char* format, va_list args)
{
    // There is no snprintf_l: switch this thread's locale for the call only.
    locale_t previous = uselocale(mm_c_locale());
    // The result is the length the full text needs, so a value of `size` or more means it was cut
    // short.
    int result = std::vsnprintf(buffer, size, format, args);
    uselocale(previous);
    return result;
}

double mm_c_strtod(const char* text, char** end)
{
    return strtod_l(text, end, mm_c_locale());
}

long long mm_c_strtoll(const char* text, char** end, int base)
{
    return strtoll_l(text, end, base, mm_c_locale());
}

unsigned long long mm_c_strtoull(const char* text, char** end, int base)
{
    return strtoull_l(text, end, base, mm_c_locale());
}
