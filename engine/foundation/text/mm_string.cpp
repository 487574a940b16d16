/*
 * Keeps text in a block whose size follows from its length, and builds editing, searching,
 * conversion and splitting on that. Edits mainly go through set_length, which picks the capacity,
 * resizes the block and writes the terminator; assign_bytes and append_bytes sit on top of it and
 * also accept the string's own bytes. A capacity of 0 means that no block is owned: data is then
 * the shared "" or, after a move, null, so code that may meet an empty string reads through
 * c_str(). A change of length can move the block, so pointers into the text must be taken again
 * afterwards.
 */
#include "engine/foundation/text/mm_string.h"

#include "engine/foundation/memory/mm_memory.h"
#include "engine/foundation/text/mm_c_locale.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace
{

// Longest text whose block still fits the largest capacity_for result.
constexpr uint32_t max_length = 0x7FFFFFFFu;

// The text of every empty string: most strings made are empty (defaults, keys read into a
// fresh string), and they take no block. Read-only, so a stray write fails loudly.
alignas(16) const char shared_empty[16] = {};

// The cast only fits the type of `data`. The bytes stay read-only, so code must not write through
// `data` while capacity is 0, not even a terminator.
char* empty_text()
{
    return const_cast<char*>(shared_empty);
}

// Back to the shared "" (the length is the caller's to set).
void release_block(mm_string& text)
{
    // Capacity, not the pointer, tells whether there is a block to free: the shared "" and the
    // null of a moved-from string both have capacity 0.
    if (text.capacity != 0)
        mm_aligned_free(text.data);
    text.data = empty_text();
    text.capacity = 0;
}

// A block of exactly `new_capacity` (> 0) bytes, keeping what fits. Without a block of its
// own the string has no text to keep.
void resize_block(mm_string& text, uint32_t new_capacity)
{
    // Lengths 32 to 63 all need 64 bytes, so edits within such a range return here and the block
    // stays where it is.
    if (new_capacity == text.capacity)
        return;
    // The shared "" never came from the allocator, so it must not reach mm_aligned_realloc; a
    // string without a block gets a new one instead.
    text.data = static_cast<char*>(text.capacity != 0 ? mm_aligned_realloc(text.data, text.capacity, new_capacity)
                                                      : mm_aligned_alloc(new_capacity));
    text.capacity = new_capacity;
}

// The rest of resize_for_overwrite: the length changes the block (or drops it for ""), and
// the old text is not kept. A new block is taken first, so a failed allocation leaves the
// string as it was.
[[gnu::noinline]] char* replace_block_for_overwrite(mm_string& text, uint32_t new_length)
{
    if (new_length > max_length)
        throw std::length_error("mm_string: text too long");
    if (new_length == 0)
    {
        release_block(text);
        text.length = 0;
        return text.data;
    }
    const uint32_t new_capacity = mm_string::capacity_for(new_length + 1);
    if (new_capacity != text.capacity)
    {
        char* block = static_cast<char*>(mm_aligned_alloc(new_capacity));
        release_block(text);
        text.data = block;
        text.capacity = new_capacity;
    }
    text.length = new_length;
    text.data[new_length] = 0;
    return text.data;
}

const char* non_null(const char* text)
{
    return text != nullptr ? text : "";
}

uint32_t c_length(const char* text)
{
    return uint32_t(std::strlen(text));
}

// Up to four bytes; 0 for code points above 0x1FFFFF.
int encode_utf8(uint32_t cp, char* out)
{
    // The lead byte's high bits tell the sequence length, and each later byte carries six bits
    // under 0x80. U+20AC becomes E2 82 AC. Surrogates are not refused: they take the three-byte
    // branch like their neighbours.
    if (cp < 0x80)
    {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800)
    {
        out[0] = char(0xC0 | cp >> 6);
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp <= 0xFFFF)
    {
        out[0] = char(0xE0 | cp >> 12);
        out[1] = char(0x80 | (cp >> 6 & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    if (cp <= 0x1FFFFF)
    {
        out[0] = char(0xF0 | cp >> 18);
        out[1] = char(0x80 | (cp >> 12 & 0x3F));
        out[2] = char(0x80 | (cp >> 6 & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
        return 4;
    }
    return 0;
}

// Strict decoding of one code point at text[i]. A malformed sequence yields U+FFFD and
// consumes its longest valid-looking prefix (at least one byte), so one bad byte never
// swallows the good text after it.
uint32_t decode_utf8(const unsigned char* text, std::size_t size, std::size_t& i)
{
    // The lead is consumed before any check, so each call moves i forward and a loop over the text
    // ends even when every byte is malformed.
    unsigned lead = text[i++];
    if (lead < 0x80)
        return lead;
    uint32_t cp;
    int more;
    // Bounds of the second byte: they refuse overlong forms, surrogates and code points
    // above 0x10FFFF.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        cp = lead & 0x1F;
        more = 1;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        cp = lead & 0x0F;
        more = 2;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        cp = lead & 0x07;
        more = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0xFFFD;
    // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC. For E2 82 41 the third byte is out of bounds: the
    // result is U+FFFD with two bytes consumed, and 0x41 is read as a letter by the next call.
    for (; more > 0; --more)
    {
        if (i >= size || text[i] < low || text[i] > high)
            return 0xFFFD;
        cp = cp << 6 | (text[i++] & 0x3F);
        // The narrowed bounds apply to the second byte only; later bytes may be anything from 0x80
        // to 0xBF.
        low = 0x80;
        high = 0xBF;
    }
    return cp;
}

bool is_inside(const char* bytes, const char* block, uint32_t size)
{
    // Compared as integers, because ordering pointers into unrelated objects has no specified
    // result. With size 0 the range is empty, so the shared "" never counts as the string's own
    // block.
    auto p = reinterpret_cast<std::uintptr_t>(bytes);
    auto b = reinterpret_cast<std::uintptr_t>(block);
    return block != nullptr && p >= b && p < b + size;
}

void ascii_shift(mm_string& text, char from, char to, int delta)
{
    // With length 0 nothing is written, which keeps the shared "" untouched. Bytes of multi-byte
    // sequences lie outside both letter ranges, so UTF-8 text stays intact.
    for (uint32_t i = 0; i < text.length; ++i)
        if (text.data[i] >= from && text.data[i] <= to)
            text.data[i] = char(text.data[i] + delta);
}

} // namespace

mm_string::mm_string() : data(empty_text())
{
}

mm_string::mm_string(const mm_string& other)
{
    // Sizes the block by the text, so spare room the source got from reserve() is not copied. Copy
    // assignment differs: it goes through assign(), which takes the source's capacity too.
    assign_bytes(other.c_str(), other.length);
}

mm_string::mm_string(const char* text)
{
    assign_c_string(text);
}

mm_string::mm_string(mm_string&& other) noexcept
    : data(other.data), length(other.length), capacity(other.capacity)
{
    // The source must give up the block, or both destructors would free it. Null rather than the
    // shared "" is enough, since c_str() and release_block handle it.
    other.data = nullptr;
    other.length = 0;
    other.capacity = 0;
}

mm_string& mm_string::operator=(const mm_string& other)
{
    assign(other);
    return *this;
}

mm_string& mm_string::operator=(mm_string&& other) noexcept
{
    if (this != &other)
    {
        // Our own block is freed before the fields are overwritten, or it would leak. The self
        // check above matters here: moving a string onto itself would free its text.
        release_block(*this);
        data = other.data;
        length = other.length;
        capacity = other.capacity;
        other.data = nullptr;
        other.length = 0;
        other.capacity = 0;
    }
    return *this;
}

mm_string::~mm_string()
{
    release_block(*this);
    data = nullptr;
    length = 0;
    capacity = 0;
}

mm_string mm_string::construct_format_int(int32_t value, const char* format)
{
    mm_string result;
    result.assign_format_int(value, format);
    return result;
}

mm_string mm_string::construct_format_float(float value, const char* format)
{
    mm_string result;
    result.assign_format_float(value, format);
    return result;
}

mm_string mm_string::construct_from_u64(uint64_t value)
{
    // The largest value has 20 digits, so the text is never cut. The cast matches %llu on
    // platforms where uint64_t is another type.
    char buffer[32];
    mm_string result;
    result.assign_formatted(buffer, mm_c_snprintf(buffer, sizeof buffer, "%llu",
                                                  static_cast<unsigned long long>(value)));
    return result;
}

uint32_t mm_string::capacity_for(uint32_t n)
{
    uint32_t result = 32;
    // 32 gives 32 and 33 gives 64, so 31 bytes of text plus the terminator still fit the smallest
    // block. The second test stops at 2^31, because one more shift would make the result 0 and the
    // loop endless.
    while (result < n && result < 0x80000000u)
        result <<= 1;
    return result;
}

bool mm_string::equals(const mm_string& other) const
{
    // Zero bytes inside the text count here, unlike in equals_c_string, which stops at the first
    // one. Lengths are compared first so that memcmp stays within both texts.
    return length == other.length && std::memcmp(c_str(), other.c_str(), length) == 0;
}

bool mm_string::equals_c_string(const char* text) const
{
    return std::strcmp(c_str(), non_null(text)) == 0;
}

int32_t mm_string::rfind(const char* needle, uint32_t skip) const
{
    needle = non_null(needle);
    // A skip beyond the text leaves no place for an occurrence to end.
    if (skip > length)
        return -1;
    uint32_t n = c_length(needle);
    uint32_t limit = length - skip;
    if (n > limit)
        return -1;
    const char* text = c_str();
    // p is tested before it is decremented, so the loop also covers index 0 without the unsigned
    // value wrapping. In "abcabc" with needle "abc", skip 0 starts at 3 and matches there; skip 1
    // makes the limit 5, starts at 2 and finds the match at 0.
    for (uint32_t p = limit - n + 1; p-- > 0;)
        if (std::memcmp(text + p, needle, n) == 0)
            return int32_t(p);
    return -1;
}

float mm_string::to_float() const
{
    return float(mm_c_strtod(c_str(), nullptr));
}

int32_t mm_string::to_int(int32_t base) const
{
    // Read as a 32-bit strtoul would on any platform: a magnitude beyond 32 bits
    // saturates to all ones, a minus sign negates modulo 2^32.
    const char* text = c_str();
    // errno is cleared because strtoull reports overflow only through it, then restored so that
    // callers never see this call's effect.
    int saved_errno = errno;
    errno = 0;
    unsigned long long wide = mm_c_strtoull(text, nullptr, base);
    bool overflow = errno == ERANGE;
    errno = saved_errno;

    // Skips the same white space that strtoull skipped, to find the sign, which its unsigned
    // result no longer shows.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = *p == '-';
    // For "-1" strtoull returns 2^64 - 1; negating that gives magnitude 1, which passes the 32-bit
    // check, and the result is negated again to 0xFFFFFFFF, or -1. "3000000000" also fits and
    // comes back as -1294967296.
    unsigned long long magnitude = negative ? 0ull - wide : wide;
    uint32_t result;
    if (overflow || magnitude > 0xFFFFFFFFull)
        result = 0xFFFFFFFFu;
    else
        result = negative ? 0u - uint32_t(magnitude) : uint32_t(magnitude);
    return int32_t(result);
}

bool mm_string::is_valid_utf8() const
{
    const auto* text = reinterpret_cast<const unsigned char*>(c_str());
    for (uint32_t i = 0; i < length; ++i)
    {
        unsigned b = text[i];
        if (b < 0x80)
            continue;
        int more;
        // Looser than decode_utf8: C0 80 passes here, yet to_wstring turns it into two U+FFFD. A
        // true result therefore does not promise a conversion without replacements. The ED case
        // below catches surrogates, such as ED A0 80 for U+D800.
        if ((b & 0xE0) == 0xC0)
            more = 1;
        else if (b == 0xED && i < length - 1 && (text[i + 1] & 0xA0) == 0xA0)
            return false;
        else if ((b & 0xF0) == 0xE0)
            more = 2;
        else if ((b & 0xF8) == 0xF0)
            more = 3;
        else
            return false;
        for (; more > 0; --more)
        {
            // A sequence cut off by the end of the text fails here, because the index is checked
            // before the byte is read.
            if (++i >= length || (text[i] & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

std::u16string mm_string::to_wstring() const
{
    const auto* text = reinterpret_cast<const unsigned char*>(c_str());
    std::size_t size = std::strlen(c_str());
    std::u16string result;
    // Enough for any input: one to three bytes give one unit, four bytes give two, and each
    // malformed piece takes at least one byte for its one unit.
    result.reserve(size);
    for (std::size_t i = 0; i < size;)
    {
        uint32_t cp = decode_utf8(text, size, i);
        if (cp >= 0x10000)
        {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            result.push_back(char16_t(0xD800 + (cp >> 10)));
            result.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        }
        else
            result.push_back(char16_t(cp));
    }
    return result;
}

void mm_string::assign(const mm_string& other)
{
    if (this == &other)
        return;
    if (other.capacity == 0)
    {
        set_length(0);
        return;
    }
    // A capacity made by capacity_for maps to itself, so this takes over the other's size,
    // including room it reserved.
    uint32_t new_capacity = capacity_for(other.capacity);
    if (new_capacity != capacity)
    {
        // The old contents are replaced, so there is nothing to keep.
        release_block(*this);
        data = static_cast<char*>(mm_aligned_alloc(new_capacity));
        capacity = new_capacity;
    }
    length = other.length;
    // The extra byte is the terminator, which is copied along with the text.
    std::memcpy(data, other.c_str(), length + 1);
}

void mm_string::assign_c_string(const char* text)
{
    text = non_null(text);
    assign_bytes(text, c_length(text));
}

void mm_string::assign_wstring(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A high surrogate joins the low one after it, and ++i skips that second unit: D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner falls to the next
        // branch.
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        char encoded[4];
        bytes.append(encoded, encode_utf8(cp, encoded));
    }
    assign_bytes(bytes.data(), uint32_t(bytes.size()));
}

void mm_string::assign_format_int(int32_t value, const char* format)
{
    // Formatting ends in this local buffer before the string changes, so `format` may even point
    // into this string's own text.
    char buffer[32];
    assign_formatted(buffer, mm_c_snprintf(buffer, sizeof buffer, non_null(format), value));
}

void mm_string::assign_format_float(float value, const char* format)
{
    char buffer[64];
    assign_formatted(buffer, mm_c_snprintf(buffer, sizeof buffer, non_null(format), double(value)));
}

void mm_string::append(const mm_string& other)
{
    append_bytes(other.c_str(), other.length);
}

void mm_string::push_back(char byte)
{
    // `byte` is a copy on the stack, so pushing one of the string's own bytes works even when the
    // block moves.
    append_bytes(&byte, 1);
}

void mm_string::pop_back()
{
    if (length > 0)
        set_length(length - 1);
}

void mm_string::insert_char(char byte, uint32_t position)
{
    if (position > length)
        position = length;
    uint32_t old_length = length;
    set_length(length + 1);
    // The text grows first to make room, and `data` is read again afterwards because the block may
    // have moved. Only the old tail shifts; the terminator is already in its new place.
    std::memmove(data + position + 1, data + position, old_length - position);
    data[position] = byte;
}

void mm_string::erase_char(uint32_t position)
{
    if (position >= length)
        return;
    // The tail closes the gap before the text is shortened, as a smaller block would no longer
    // hold its last byte. erase() keeps the same order.
    std::memmove(data + position, data + position + 1, length - position - 1);
    set_length(length - 1);
}

void mm_string::insert(uint32_t position, const mm_string& other)
{
    if (other.length == 0)
        return;
    if (&other == this)
    {
        // The shift below would move part of the source away before it is copied, so a string
        // inserted into itself works from a separate copy.
        const mm_string copy(other);
        insert(position, copy);
        return;
    }
    if (position > length)
        position = length;
    uint32_t old_length = length;
    set_length(length + other.length);
    std::memmove(data + position + other.length, data + position, old_length - position);
    std::memcpy(data + position, other.data, other.length);
}

void mm_string::erase(uint32_t position, uint32_t count)
{
    if (position >= length)
        return;
    uint32_t rest = length - position;
    // Clamping to the rest avoids adding position and count, which could wrap: count 0xFFFFFFFF
    // simply erases to the end.
    uint32_t n = count < rest ? count : rest;
    std::memmove(data + position, data + position + n, rest - n);
    set_length(length - n);
}

void mm_string::resize(uint32_t new_length)
{
    uint32_t old_length = length;
    set_length(new_length);
    // Never expose whatever the block held before.
    if (new_length > old_length)
        std::memset(data + old_length, 0, new_length - old_length);
}

char* mm_string::resize_for_overwrite(uint32_t new_length)
{
    // The common case, a text that fits the block there, saves no registers and calls nothing.
    if (new_length != 0 && new_length <= max_length && capacity_for(new_length + 1) == capacity)
    {
        // A string without a block never gets here, since capacity_for gives at least 32, so the
        // terminator is never written into the shared "". The max_length test comes first to keep
        // new_length + 1 from wrapping.
        length = new_length;
        data[length] = 0;
        return data;
    }
    return replace_block_for_overwrite(*this, new_length);
}

void mm_string::reserve(uint32_t n)
{
    // Never below what the text and its terminator need.
    resize_block(*this, capacity_for(n > length ? n : length + 1));
    // A first block arrives with no text copied into it, so even an empty string needs its
    // terminator written here.
    data[length] = 0;
}

void mm_string::append_code_point(uint32_t code_point)
{
    char encoded[4];
    append_bytes(encoded, uint32_t(encode_utf8(code_point, encoded)));
}

mm_string mm_string::concat(const mm_string& other) const
{
    mm_string result(*this);
    result.append(other);
    return result;
}

mm_string mm_string::concat_c_string(const char* text) const
{
    text = non_null(text);
    mm_string result(*this);
    result.append_bytes(text, c_length(text));
    return result;
}

mm_string mm_string::substr(uint32_t position, int32_t count) const
{
    if (position > length)
        position = length;
    uint32_t rest = length - position;
    // The sign is tested before the cast, which would turn -1 into a huge count. In "hello",
    // position 3 with count 10 is cut to the 2 bytes "lo".
    uint32_t n = count < 0 || uint32_t(count) > rest ? rest : uint32_t(count);
    mm_string result;
    result.assign_bytes(c_str() + position, n);
    return result;
}

mm_string mm_string::replace_all(const char* needle, const char* replacement) const
{
    needle = non_null(needle);
    replacement = non_null(replacement);
    uint32_t needle_length = c_length(needle);
    uint32_t replacement_length = c_length(replacement);
    const char* text = c_str();
    mm_string result;
    uint32_t cursor = 0;
    // An empty needle would match at the cursor forever.
    if (needle_length > 0)
    {
        // "aaa" with "aa" replaced by "b" matches at 0, moves the cursor to 2 and ends as "ba".
        // strstr stops at a zero byte, so text after one is not searched but is still copied by
        // the final append.
        for (const char* hit; (hit = std::strstr(text + cursor, needle)) != nullptr;)
        {
            uint32_t at = uint32_t(hit - text);
            result.append_bytes(text + cursor, at - cursor);
            result.append_bytes(replacement, replacement_length);
            cursor = at + needle_length;
        }
    }
    result.append_bytes(text + cursor, length - cursor);
    return result;
}

mm_string mm_string::keep_chars(const char* set) const
{
    bool in_set[256] = {};
    // The set ends at its first zero byte, so zero is never a member: zero bytes in the text are
    // dropped here and kept by remove_chars. Unsigned bytes keep the table index from going
    // negative.
    for (const auto* s = reinterpret_cast<const unsigned char*>(non_null(set)); *s != 0; ++s)
        in_set[*s] = true;
    mm_string result;
    // The result gets the full length first, as kept can never exceed it, so bytes are stored
    // directly; the second set_length cuts it and fits the block.
    result.set_length(length);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < length; ++i)
        if (in_set[static_cast<unsigned char>(data[i])])
            result.data[kept++] = data[i];
    result.set_length(kept);
    return result;
}

mm_string mm_string::remove_chars(const char* set) const
{
    bool in_set[256] = {};
    for (const auto* s = reinterpret_cast<const unsigned char*>(non_null(set)); *s != 0; ++s)
        in_set[*s] = true;
    mm_string result;
    result.set_length(length);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < length; ++i)
        if (!in_set[static_cast<unsigned char>(data[i])])
            result.data[kept++] = data[i];
    result.set_length(kept);
    return result;
}

mm_string mm_string::to_lower() const
{
    mm_string result(*this);
    ascii_shift(result, 'A', 'Z', 32);
    return result;
}

mm_string mm_string::to_upper() const
{
    mm_string result(*this);
    ascii_shift(result, 'a', 'z', -32);
    return result;
}

mm_string mm_string::capitalize_words() const
{
    mm_string result(*this);
    char* text = result.data;
    for (uint32_t p = 0; p < result.length; ++p)
    {
        // Only a space starts a word; a letter after a tab or a hyphen stays as it is.
        if (p == 0 || text[p - 1] == ' ')
        {
            if (text[p] >= 'a' && text[p] <= 'z')
                text[p] = char(text[p] - 32);
        }
    }
    return result;
}

mm_string mm_string::trim_right_char(char byte) const
{
    uint32_t n = length;
    // n is tested first, so an empty or moved-from string never has its data read.
    while (n > 0 && data[n - 1] == byte)
        --n;
    mm_string result;
    result.assign_bytes(c_str(), n);
    return result;
}

void mm_string::set_length(uint32_t new_length)
{
    if (new_length > max_length)
        throw std::length_error("mm_string: text too long");
    length = new_length;
    if (new_length == 0)
    {
        release_block(*this);
        return;
    }
    // Bytes added by growing are left unset, so the caller must fill them before the text is used.
    // This also drops room left by reserve() when the new length needs less.
    resize_block(*this, capacity_for(new_length + 1));
    data[length] = 0;
}

void mm_string::assign_bytes(const char* bytes, uint32_t count)
{
    if (is_inside(bytes, data, capacity))
    {
        // Our own bytes: move them to the front before the block may be reallocated.
        std::memmove(data, bytes, count);
        set_length(count);
        return;
    }
    set_length(count);
    std::memcpy(data, bytes, count);
}

void mm_string::append_bytes(const char* bytes, uint32_t count)
{
    if (count == 0)
        return;
    uint32_t old_length = length;
    if (is_inside(bytes, data, capacity))
    {
        // The block may move: find the bytes again by offset afterwards.
        std::size_t offset = std::size_t(bytes - data);
        // The old bytes survive the resize at the same offsets. Appending "abc" to itself has
        // offset 0, grows to 6 and copies the first three bytes behind themselves.
        set_length(old_length + count);
        std::memmove(data + old_length, data + offset, count);
        return;
    }
    set_length(old_length + count);
    std::memcpy(data + old_length, bytes, count);
}

// `printed` only signals failure and is not used as the length: for a 40-character result in a
// 32-byte buffer it is 40, while the buffer holds 31.
void mm_string::assign_formatted(const char* buffer, int printed)
{
    // snprintf has already cut the text to the buffer; an encoding error gives "".
    if (printed < 0)
        set_length(0);
    else
        assign_bytes(buffer, c_length(buffer));
}

// The sink gets pointers into this text with a count and no terminator after the piece, so it must
// copy what it keeps and must not change this string. "a,b," gives "a", "b" and ""; an empty text
// gives one empty piece.
void mm_string::split_pieces(const char* separator, piece_sink sink, void* context) const
{
    separator = non_null(separator);
    uint32_t separator_length = c_length(separator);
    const char* text = c_str();
    uint32_t cursor = 0;
    // An empty separator would match at the cursor forever.
    if (separator_length > 0)
    {
        for (const char* hit; (hit = std::strstr(text + cursor, separator)) != nullptr;)
        {
            uint32_t at = uint32_t(hit - text);
            sink(context, text + cursor, at - cursor);
            cursor = at + separator_length;
        }
    }
    sink(context, text + cursor, length - cursor);
}
