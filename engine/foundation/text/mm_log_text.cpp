/*
 * Rewrites control bytes as four-character \xNN escapes. log_text_escape fills a caller's buffer
 * and may stop early, while log_text_escaped first adds up the exact size and then makes a single
 * call that fits.
 */
#include "engine/foundation/text/mm_log_text.h"

namespace
{

constexpr char hex_digits[] = "0123456789ABCDEF";
constexpr std::size_t escape_size = 4;

} // namespace

std::size_t log_text_escape(const char* text, std::size_t length, char* out, std::size_t capacity,
                            std::size_t& consumed)
{
    std::size_t used = 0;
    std::size_t i = 0;
    for (; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!log_text_byte_is_escaped(byte))
        {
            if (used + 1 > capacity)
                break;
            out[used++] = char(byte);
            continue;
        }
        // An escape is never split: with 3 bytes left the loop stops here, and `consumed` is the
        // index of this byte, so a caller can go on from there with an empty buffer.
        if (used + escape_size > capacity)
            break;
        // A line feed, 0x0A, has high half 0 and low half 10, giving \x0A.
        out[used++] = '\\';
        out[used++] = 'x';
        out[used++] = hex_digits[byte >> 4];
        out[used++] = hex_digits[byte & 0xF];
    }
    consumed = i;
    return used;
}

std::string log_text_escaped(std::string_view text)
{
    std::size_t size = 0;
    for (const char c : text)
        size += log_text_byte_is_escaped(static_cast<unsigned char>(c)) ? escape_size : 1;
    std::string out(size, '\0');
    std::size_t consumed = 0;
    log_text_escape(text.data(), text.size(), out.data(), size, consumed);
    return out;
}

std::string log_text_escaped(const mm_string& text)
{
    return log_text_escaped(std::string_view(text.c_str(), text.length));
}
