#pragma once

#include "engine/foundation/memory/mm_relocatable.h"

#include <cstdint>
#include <string>
#include <string_view>

// The engine's text type: UTF-8 bytes in one 16-byte-aligned heap block, always followed
// by a zero byte so that c_str() can go straight to C interfaces. "" takes no block.
//
// Storage rule: after any change of length the block is exactly capacity_for(length + 1)
// bytes, or none for "" (data at a shared read-only zero byte, capacity 0). reserve() and
// assign() leave a larger block until the next change of length.
//
// A moved-from string holds no block (data null, length and capacity 0). It still reads
// as "" through c_str(), and every operation works on it; the first one that needs a block
// allocates it. Positions and counts out of range are clamped to the text, so no operation
// reads or writes outside it.
//
// The fields may be read freely; change them only through the operations.
class mm_string
{
public:
    char* data = nullptr;
    uint32_t length = 0;
    uint32_t capacity = 0;

    // "", with no block.
    mm_string();
    mm_string(const mm_string& other);
    // Null gives "".
    explicit mm_string(const char* text);
    mm_string(mm_string&& other) noexcept;
    mm_string& operator=(const mm_string& other);
    mm_string& operator=(mm_string&& other) noexcept;
    ~mm_string();

    // One value printed with the caller's printf format in the "C" locale. The result is
    // cut to 31 bytes (integers) or 63 bytes (floats).
    static mm_string construct_format_int(int32_t value, const char* format);
    static mm_string construct_format_float(float value, const char* format);
    // Decimal digits.
    static mm_string construct_from_u64(uint64_t value);

    // Smallest 32 * 2^k that is at least n (at most 2^31).
    static uint32_t capacity_for(uint32_t n);

    const char* c_str() const { return data != nullptr ? data : ""; }
    bool empty() const { return length == 0; }
    bool equals(const mm_string& other) const;
    bool not_equals(const mm_string& other) const { return !equals(other); }
    bool equals_c_string(const char* text) const;
    bool operator==(const mm_string& other) const { return equals(other); }

    // Byte index of the last occurrence of `needle` that ends no later than
    // length - skip, or -1. An empty needle gives length - skip.
    int32_t rfind(const char* needle, uint32_t skip) const;
    // The text read as a number in the "C" locale: as atof does, and as a 32-bit strtoul
    // does with `base`. 0 when no number is found.
    float to_float() const;
    int32_t to_int(int32_t base) const;
    // Lead and continuation bytes are checked, and encoded UTF-16 surrogates refused;
    // overlong forms are accepted.
    bool is_valid_utf8() const;
    // The text up to its first zero byte as UTF-16. Malformed UTF-8 becomes U+FFFD.
    std::u16string to_wstring() const;

    // Appends to `out` every piece between occurrences of `separator`, and the rest after
    // the last one (possibly empty). `out.emplace_back()` must return a pointer to a new
    // empty mm_string; `out` must not hold this string. An empty separator gives the whole
    // text as one piece.
    template <class list_t>
    void split(const char* separator, list_t& out) const
    {
        split_pieces(
            separator,
            [](void* context, const char* bytes, uint32_t count) {
                static_cast<list_t*>(context)->emplace_back()->assign_bytes(bytes, count);
            },
            &out);
    }

    // Takes the other's bytes and its capacity.
    void assign(const mm_string& other);
    // Null gives "".
    void assign_c_string(const char* text);
    // Unpaired surrogates become U+FFFD.
    void assign_wstring(std::u16string_view text);
    void assign_format_int(int32_t value, const char* format);
    void assign_format_float(float value, const char* format);

    void append(const mm_string& other);
    void push_back(char byte);
    // Nothing happens on an empty string.
    void pop_back();
    // Before the byte at `position`; a position past the end appends.
    void insert_char(char byte, uint32_t position);
    // Nothing happens for a position past the end.
    void erase_char(uint32_t position);
    // The bytes of `other` (this string too) before the byte at `position`; a position past
    // the end appends.
    void insert(uint32_t position, const mm_string& other);
    // Up to `count` bytes from `position`; nothing for a position past the end.
    void erase(uint32_t position, uint32_t count);
    // Bytes added beyond the old length are zero.
    void resize(uint32_t new_length);
    // The length becomes `new_length` and every byte of the text is the caller's to write:
    // nothing is cleared, and a block that must change is replaced without copying the old
    // text. Gives the bytes to write (for 0, the shared "", which must not be written).
    char* resize_for_overwrite(uint32_t new_length);
    // The block becomes capacity_for(n), but never too small for the text.
    void reserve(uint32_t n);
    // Up to four bytes (code points to 0x1FFFFF); nothing above that.
    void append_code_point(uint32_t code_point);

    mm_string concat(const mm_string& other) const;
    mm_string concat_c_string(const char* text) const;
    // `count` bytes from `position`; a negative count takes the rest.
    mm_string substr(uint32_t position, int32_t count = -1) const;
    // Occurrences do not overlap and the replacement is not searched again. An empty
    // needle gives a copy.
    mm_string replace_all(const char* needle, const char* replacement) const;
    // Only the bytes found in (or absent from) the zero-terminated set, in order.
    mm_string keep_chars(const char* set) const;
    mm_string remove_chars(const char* set) const;
    // ASCII letters only; other bytes are kept as they are.
    mm_string to_lower() const;
    mm_string to_upper() const;
    // Upper-cases the first byte and every byte after a space.
    mm_string capitalize_words() const;
    mm_string trim_right_char(char byte) const;

private:
    using piece_sink = void (*)(void* context, const char* bytes, uint32_t count);

    // Sets the length, resizes the block by the storage rule and writes the terminator.
    void set_length(uint32_t new_length);
    // Both accept bytes that lie inside this string's own block.
    void assign_bytes(const char* bytes, uint32_t count);
    void append_bytes(const char* bytes, uint32_t count);
    void assign_formatted(const char* buffer, int printed);
    void split_pieces(const char* separator, piece_sink sink, void* context) const;
};

// Holds no pointer into itself, so containers may move it by byte copy.
MM_DECLARE_TRIVIALLY_RELOCATABLE(mm_string);
