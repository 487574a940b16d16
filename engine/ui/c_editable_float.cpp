#include "engine/ui/c_editable_float.h"

#include "engine/foundation/text/mm_c_locale.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

static_assert(sizeof(mm_string) <= sizeof(char[c_editable_float::inline_capacity + 1]));
static_assert(sizeof(c_editable_float) == 24, "a block holds a dozen of these");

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

c_editable_float::c_editable_float() : storage{}
{
}

c_editable_float::c_editable_float(const c_editable_float& other) : value(other.value)
{
    copy_text(other);
}

c_editable_float::c_editable_float(c_editable_float&& other) noexcept : value(other.value)
{
    take_text(other);
}

c_editable_float& c_editable_float::operator=(const c_editable_float& other)
{
    if (this == &other)
        return *this;
    value = other.value;
    // Two long texts share the string's own assignment, which keeps a block big enough.
    if (is_on_heap() && other.is_on_heap())
    {
        heap_text() = other.heap_text();
        return *this;
    }
    clear_text();
    copy_text(other);
    return *this;
}

c_editable_float& c_editable_float::operator=(c_editable_float&& other) noexcept
{
    if (this == &other)
        return *this;
    value = other.value;
    clear_text();
    take_text(other);
    return *this;
}

c_editable_float::~c_editable_float()
{
    if (is_on_heap())
        heap_text().~mm_string();
}

c_editable_float c_editable_float::construct_from_value(float number)
{
    c_editable_float result;
    char printed[64];
    if (!print_small_whole_number(number, printed))
        mm_c_snprintf(printed, sizeof printed, "%g", double(number));
    result.set_text(std::string_view(printed));
    result.value = number;
    return result;
}

c_editable_float c_editable_float::construct_from_text(const mm_string& text)
{
    c_editable_float result;
    result.set_text(text);
    result.value = text.empty() ? 0.0f : text.to_float();
    return result;
}

std::string_view c_editable_float::text() const
{
    if (is_on_heap())
        return std::string_view(heap_text().c_str(), heap_text().length);
    return std::string_view(storage, inline_length);
}

const char* c_editable_float::c_str() const
{
    return is_on_heap() ? heap_text().c_str() : storage;
}

uint32_t c_editable_float::length() const
{
    return is_on_heap() ? heap_text().length : inline_length;
}

mm_string c_editable_float::text_string() const
{
    if (is_on_heap())
        return heap_text();
    // By length, not c_str(): a text read from a binary file may hold zero bytes.
    mm_string copy;
    if (inline_length != 0)
    {
        copy.resize(inline_length);
        std::memcpy(copy.data, storage, inline_length);
    }
    return copy;
}

void c_editable_float::set_text(std::string_view text)
{
    const std::size_t count = text.size();
    if (count <= inline_capacity)
    {
        // Copied out first: the bytes may be this record's own heap text, freed below.
        char bytes[inline_capacity];
        if (count != 0)
            std::memcpy(bytes, text.data(), count);
        clear_text();
        if (count != 0)
            std::memcpy(storage, bytes, count);
        storage[count] = 0;
        inline_length = uint8_t(count);
        return;
    }
    mm_string long_text;
    long_text.resize(uint32_t(count));
    std::memcpy(long_text.data, text.data(), count);
    clear_text();
    new (storage) mm_string(std::move(long_text));
    inline_length = on_heap;
}

void c_editable_float::set_text(const mm_string& text)
{
    set_text(std::string_view(text.c_str(), text.length));
}

void c_editable_float::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    if (document.writing)
    {
        mm_string typed = text_string();
        document.serialise_string(node, "text", typed, empty);
    }
    else if (document.archive != nullptr || document.stream != nullptr)
    {
        // The text is copied once, from where the document holds it into the number; a
        // stream's text cut short is padded in one scratch string per thread.
        thread_local mm_string scratch;
        set_text(document.read_string_view(node, "text", std::string_view(), scratch));
    }
    document.serialise_float(node, "value", value, 0.0f);
}

mm_string& c_editable_float::heap_text()
{
    return *std::launder(reinterpret_cast<mm_string*>(storage));
}

const mm_string& c_editable_float::heap_text() const
{
    return *std::launder(reinterpret_cast<const mm_string*>(storage));
}

void c_editable_float::clear_text()
{
    if (is_on_heap())
        heap_text().~mm_string();
    storage[0] = 0;
    inline_length = 0;
}

void c_editable_float::take_text(c_editable_float& other)
{
    if (other.is_on_heap())
    {
        new (storage) mm_string(std::move(other.heap_text()));
        inline_length = on_heap;
        other.clear_text();
        return;
    }
    std::memcpy(storage, other.storage, sizeof storage);
    inline_length = other.inline_length;
    other.storage[0] = 0;
    other.inline_length = 0;
}

void c_editable_float::copy_text(const c_editable_float& other)
{
    if (other.is_on_heap())
    {
        new (storage) mm_string(other.heap_text());
        inline_length = on_heap;
        return;
    }
    std::memcpy(storage, other.storage, sizeof storage);
    inline_length = other.inline_length;
}
