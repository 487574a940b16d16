#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Short decimal numbers read a word at a time, for the texts the XML archive writes (plain
// decimals without an exponent, "%lld"): one load and a few operations in place of a loop and its
// branches per digit. Each reader takes exactly `size` bytes of text and answers false,
// leaving `out` alone, for anything outside its narrow form; the caller then reads the text
// the long way. Whatever `size` is, the short readers read the first
// mm_decimal_words_readable bytes from `text` and the long one the first
// mm_decimal_words_long_readable: the caller must make sure they exist.

// A sign and eight characters.
constexpr std::size_t mm_decimal_words_readable = 9;
// A sign, eight characters, the point and eight more.
constexpr std::size_t mm_decimal_words_long_readable = 18;

namespace mm_decimal_words_detail
{

constexpr uint64_t each_byte(uint8_t byte)
{
    return 0x0101010101010101ull * byte;
}

// Eight characters, the first in the lowest byte, each turned from '0'..'9' into 0..9.
inline uint64_t load_values(const char* text)
{
    uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word ^ each_byte('0');
}

// The high half of each byte that held no digit: digits are 0 to 9 by now, and any other
// byte has its high half set or sets it when 6 is added (10 to 15). A carry out of a byte
// only marks bytes that come after a byte already marked.
inline uint64_t not_digits(uint64_t values)
{
    return (values | (values + each_byte(6))) & each_byte(0xF0);
}

// The number of a word of digit values whose first digit sits in the lowest byte, zeros
// leading: pairs, then pairs of pairs, then the two halves.
inline uint64_t digits_number(uint64_t digits)
{
    digits = digits * 10 + (digits >> 8);
    return (((digits & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
            (((digits >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
           32;
}

inline constexpr double exact_powers_of_ten[9] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
inline constexpr uint64_t powers_of_ten[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

} // namespace mm_decimal_words_detail

// "[-]digits[.digits]" of at most eight characters after the sign, a point having digits on
// both sides. The digits as an integer and their power of ten are exact doubles, so their
// quotient is the correctly rounded value, the one strtod gives.
inline bool mm_decimal_words_read_real(const char* text, std::size_t size, double& out)
{
    using namespace mm_decimal_words_detail;
    const bool negative = text[0] == '-';
    const std::size_t length = size - (negative ? 1 : 0);
    if (length == 0 || length > 8)
        return false;
    // The text's own bytes are moved to the top of the word; whatever follows falls off.
    const unsigned shift = unsigned(8 - length) * 8;
    uint64_t digits = load_values(text + (negative ? 1 : 0)) << shift;
    const uint64_t others = not_digits(digits);
    unsigned decimals = 0;
    if (others != 0)
    {
        // One point, with a digit before it (above the bytes shifted in) and one after it.
        const unsigned point = unsigned(std::countr_zero(others)) / 8;
        const uint64_t before = (uint64_t(1) << (8 * point)) - 1;
        const uint64_t through_point = (before << 8) | 0xFF;
        if (point == 7 || 8 * point <= shift || (others >> (8 * point)) > 0xFF ||
            ((digits >> (8 * point)) & 0xFF) != uint64_t('.' ^ '0'))
            return false;
        // The digits before the point move up into its byte.
        digits = (digits & ~through_point) | ((digits & before) << 8);
        decimals = 7 - point;
    }
    const double value = double(digits_number(digits)) / exact_powers_of_ten[decimals];
    out = negative ? -value : value;
    return true;
}

// "[-]digits.digits" of nine to sixteen characters after the sign, the point among the first
// nine and at most eight digits after it (the positions and distances a scene writes). Each
// side is read as a word; at most fifteen digits in all, so the joined integer and its power
// of ten are exact doubles and their quotient the correctly rounded value.
inline bool mm_decimal_words_read_long_real(const char* text, std::size_t size, double& out)
{
    using namespace mm_decimal_words_detail;
    const bool negative = text[0] == '-';
    const char* digits_text = text + (negative ? 1 : 0);
    const std::size_t length = size - (negative ? 1 : 0);
    if (length < 9 || length > 16)
        return false;
    const uint64_t first = load_values(digits_text);
    const uint64_t others = not_digits(first);
    // Bytes before the first one marked are digits; the point is that one, or the ninth.
    const unsigned point = others == 0 ? 8u : unsigned(std::countr_zero(others)) / 8;
    if (point == 0 || digits_text[point] != '.')
        return false;
    const std::size_t decimals = length - 1 - point;
    if (decimals == 0 || decimals > 8)
        return false;
    // The point and what follows it fall off the top of the whole part's word.
    const uint64_t whole = point == 8 ? first : first << (8 * (8 - point));
    const uint64_t fraction = load_values(digits_text + point + 1) << (8 * (8 - decimals));
    if (not_digits(fraction) != 0)
        return false;
    const uint64_t digits = digits_number(whole) * powers_of_ten[decimals] + digits_number(fraction);
    const double value = double(digits) / exact_powers_of_ten[decimals];
    out = negative ? -value : value;
    return true;
}

// "[-]digits" with one to eight digits.
inline bool mm_decimal_words_read_integer(const char* text, std::size_t size, long long& out)
{
    using namespace mm_decimal_words_detail;
    const bool negative = text[0] == '-';
    const std::size_t length = size - (negative ? 1 : 0);
    if (length == 0 || length > 8)
        return false;
    const uint64_t digits = load_values(text + (negative ? 1 : 0)) << (unsigned(8 - length) * 8);
    if (not_digits(digits) != 0)
        return false;
    const long long value = (long long)digits_number(digits);
    out = negative ? -value : value;
    return true;
}
