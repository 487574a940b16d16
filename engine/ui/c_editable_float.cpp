#include "engine/ui/c_editable_float.h"

#include "engine/foundation/mm_c_locale.h"

#include <cmath>
#include <cstdint>

namespace
{

// "%g" of a whole number below 10^6 in magnitude is its plain digits: every block made or
// read sets a dozen such defaults, and printing them through the formatter is most of
// their cost. Writes the digits (a terminated text) and returns false for anything else,
// negative zero included ("-0").
bool print_small_whole_number(float number, char (&printed)[64])
{
    if (!(number > -1e6f && number < 1e6f) || number != float(int32_t(number)) ||
        (number == 0.0f && std::signbit(number)))
        return false;
    int32_t whole = int32_t(number);
    char digits[8];
    uint32_t count = 0;
    uint32_t magnitude = uint32_t(whole < 0 ? -whole : whole);
    do
    {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    uint32_t length = 0;
    if (whole < 0)
        printed[length++] = '-';
    while (count != 0)
        printed[length++] = digits[--count];
    printed[length] = 0;
    return true;
}

} // namespace

c_editable_float c_editable_float::construct_from_value(float number)
{
    c_editable_float result;
    char printed[64];
    if (!print_small_whole_number(number, printed))
        mm_c_snprintf(printed, sizeof printed, "%g", double(number));
    result.text.assign_c_string(printed);
    result.value = number;
    return result;
}

c_editable_float c_editable_float::construct_from_text(const mm_string& text)
{
    c_editable_float result;
    result.text = text;
    result.value = text.empty() ? 0.0f : text.to_float();
    return result;
}

void c_editable_float::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    document.serialise_string(node, "text", text, empty);
    document.serialise_float(node, "value", value, 0.0f);
}
