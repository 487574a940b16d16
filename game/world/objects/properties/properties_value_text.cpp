/*
 * Converts between numbers and the text of the property rows, and cuts file paths down to the part
 * below "rom". The number functions share no state and report no errors.
 */
#include "game/world/objects/properties/properties_value_text.h"

#include "engine/foundation/text/mm_c_locale.h"

float properties_parse_f32(const mm_string& text)
{
    // The null end pointer means trailing text is ignored: "12abc" gives 12.
    return float(mm_c_strtod(text.c_str(), nullptr));
}

int64_t properties_parse_integer(const mm_string& text)
{
    return int64_t(mm_c_strtoll(text.c_str(), nullptr, 10));
}

mm_string properties_format_f32(double value)
{
    char buffer[64];
    mm_c_snprintf(buffer, sizeof(buffer), "%4.2f", value);
    return mm_string(buffer);
}

mm_string properties_format_u32(uint32_t value)
{
    char buffer[16];
    mm_c_snprintf(buffer, sizeof(buffer), "%u", value);
    return mm_string(buffer);
}

mm_string properties_format_s32(int32_t value)
{
    // The longest text, "-2147483648", takes 12 bytes with its terminator.
    char buffer[16];
    mm_c_snprintf(buffer, sizeof(buffer), "%d", value);
    return mm_string(buffer);
}

bool properties_path_below_rom(const mm_string& path, mm_string& out)
{
    const mm_string forward = path.replace_all("\\", "/");
    const char* bytes = forward.c_str();
    const uint32_t length = forward.length;
    uint32_t start = 0;
    while (start < length)
    {
        uint32_t end = start;
        while (end < length && bytes[end] != '/')
            ++end;
        // Compares whole components, case included, so "roms" and "ROM" are passed over.
        // "a\rom\b.txt" matches at 2 to 5 and yields "b.txt".
        if (end - start == 3 && bytes[start] == 'r' && bytes[start + 1] == 'o' && bytes[start + 2] == 'm')
        {
            // Both "a/rom" and "a/rom/" end here.
            if (end + 1 >= length)
                return false;
            out = forward.substr(end + 1);
            return true;
        }
        start = end + 1;
    }
    return false;
}
