#include "engine/foundation/serialise/mm_xml_archive.h"

#include "engine/foundation/serialise/mm_decimal_words.h"
#include "engine/foundation/serialise/mm_xml_pool_blocks.h"
#include "engine/foundation/text/mm_c_locale.h"

#include <rapidxml/rapidxml_print.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace
{

// A flag bit the parser leaves unused: parsing with it is its default parse, with the
// document and element-contents steps below in place of its own.
constexpr int parse_counting_depth = 0x10000;
// Another: an element past the archive's limits is read with it, through steps below that
// build nothing (no nodes, attributes or values, and no terminators written into the text).
constexpr int parse_skipping = 0x20000 | rapidxml::parse_no_data_nodes | rapidxml::parse_no_element_values |
                               rapidxml::parse_no_string_terminators | rapidxml::parse_no_entity_translation;

// The parse running on this thread: the elements open (skipped ones too), and against the
// archive's limits the elements built so far and where the left-out ones are counted.
struct parse_progress
{
    uint32_t open_elements = 0;
    uint32_t elements = 0;
    mm_xml_archive::read_limits limits;
    std::unordered_map<const mm_xml_node*, uint32_t>* left_out = nullptr;

    // Whether the next child element of a parent that has `children` built is built too;
    // when it is, it is counted.
    bool admits(uint32_t& children)
    {
        if ((limits.children != 0 && children >= limits.children) ||
            (limits.elements != 0 && elements >= limits.elements))
            return false;
        ++children;
        ++elements;
        return true;
    }
};
thread_local parse_progress parsing;

// Whether what follows a '<' is an element (not a declaration, instruction or comment).
bool starts_element(const char* text)
{
    return text[0] != '?' && text[0] != '!';
}

// Plain decimal digits, as every file has them (no exponent), the fewest that read back to
// the very value: a float is read as a double and then narrowed, and for the few floats
// whose shortest text lands on the other side of a float's midpoint after that double
// rounding, one digit more of the exact value is taken (both such floats read back from it),
// else the shortest text of the widened double, which reads back exactly.
// std::to_chars keeps the text free of the locale. Every double fits: the longest fixed
// text of one has 327 characters.
template <class real_t>
void format_real(real_t value, char (&out)[400])
{
    std::to_chars_result printed = std::to_chars(out, out + sizeof out - 1, value, std::chars_format::fixed);
    if constexpr (std::is_same_v<real_t, float>)
    {
        auto reads_back = [&] {
            double read = 0.0;
            return std::from_chars(out, printed.ptr, read).ec != std::errc() || static_cast<float>(read) == value;
        };
        if (std::isfinite(value) && !reads_back())
        {
            const char* point = std::find(out, printed.ptr, '.');
            const int decimals = point == printed.ptr ? 0 : int(printed.ptr - point - 1);
            printed = std::to_chars(out, out + sizeof out - 1, double(value), std::chars_format::fixed, decimals + 1);
            if (!reads_back())
                printed = std::to_chars(out, out + sizeof out - 1, double(value), std::chars_format::fixed);
        }
    }
    *(printed.ec == std::errc() ? printed.ptr : out) = '\0';
}

// Numbers read as strtod_l and strtoll_l read them in the "C" locale, through shorter
// paths for the text this archive writes; any other text takes the library call.
bool is_plain_decimal(const char* text)
{
    const char* p = text + (*text == '-' ? 1 : 0);
    return *p >= '0' && *p <= '9' && !(p[0] == '0' && (p[1] == 'x' || p[1] == 'X'));
}

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double exact_powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "[-]digits[.digits]" with at most 15 digits and no exponent: the digits as an integer
// and the power of ten are both exact doubles, so their quotient is the correctly rounded
// value, as strtod gives it. False for any other text.
bool read_short_decimal(const char* text, double& out)
{
    const char* p = text;
    bool negative = *p == '-';
    p += negative ? 1 : 0;
    uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++count)
        digits = digits * 10 + uint64_t(*p - '0');
    if (*p == '.')
    {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++count, ++decimals)
            digits = digits * 10 + uint64_t(*p - '0');
    }
    if (count == 0 || count > 15 || *p == 'e' || *p == 'E')
        return false;
    double value = double(digits) / exact_powers_of_ten[decimals];
    out = negative ? -value : value;
    return true;
}

// Whether the word readers may read from `value`: it lies in the parsed text (whose
// terminator counts) with room for all they read. Values from anywhere else, such as the
// parser's shared empty string, and the last few of the text take the byte-wise paths.
// A value below the text wraps its offset to near the top of the range, where adding the
// room either overflows or stays past the end; a text without storage has length 0.
bool words_readable(const mm_string& text, const char* value, std::size_t readable = mm_decimal_words_readable)
{
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(value) - reinterpret_cast<std::uintptr_t>(text.data);
    std::uintptr_t end = 0;
    return !__builtin_add_overflow(offset, readable, &end) && end <= std::uintptr_t(text.length) + 1;
}

// The long ways, out of line so that the word paths of read_real and read_integer keep
// their numbers in registers and take no frame.
[[gnu::noinline]] double read_real_long_way(const char* value, std::size_t size)
{
    double read = 0.0;
    if (is_plain_decimal(value))
    {
        if (read_short_decimal(value, read))
            return read;
        // from_chars gives the same correctly rounded value; it refuses text out of range.
        if (std::from_chars(value, value + size, read).ec == std::errc())
            return read;
    }
    return mm_c_strtod(value, nullptr);
}

[[gnu::noinline]] long long read_integer_long_way(const char* value, std::size_t size)
{
    long long read = 0;
    if (is_plain_decimal(value))
    {
        if (std::from_chars(value, value + size, read, 10).ec == std::errc())
            return read;
    }
    return mm_c_strtoll(value, nullptr, 10);
}

inline double read_real(const mm_string& text, const char* value, std::size_t size)
{
    double read = 0.0;
    // By length after the sign: nine unsigned characters are the long reader's. The text
    // ends at a terminator, so its first byte is there to read even when it is empty.
    if (size - (value[0] == '-' ? 1 : 0) <= mm_decimal_words_readable - 1)
    {
        if (words_readable(text, value) && mm_decimal_words_read_real(value, size, read))
            return read;
    }
    else if (words_readable(text, value, mm_decimal_words_long_readable) &&
             mm_decimal_words_read_long_real(value, size, read))
        return read;
    return read_real_long_way(value, size);
}

inline long long read_integer(const mm_string& text, const char* value, std::size_t size)
{
    long long read = 0;
    if (words_readable(text, value) && mm_decimal_words_read_integer(value, size, read))
        return read;
    return read_integer_long_way(value, size);
}

rapidxml::xml_attribute<char>* find_attribute(mm_xml_node* parent, const char* key)
{
    rapidxml::xml_attribute<char>* found = parent->first_attribute();
    while (found != nullptr && !mm_xml_archive::name_is(*found, key))
        found = found->next_attribute();
    return found;
}

// The first sibling element from `node` on named `key`, or null.
mm_xml_node* element_from(mm_xml_node* node, const char* key)
{
    while (node != nullptr && (node->type() != rapidxml::node_element || !mm_xml_archive::name_is(*node, key)))
        node = node->next_sibling();
    return node;
}

// The value of the first child element named `key`, or null.
const char* find_element_value(mm_xml_node* parent, const char* key, std::size_t& size)
{
    mm_xml_node* child = element_from(parent->first_node(), key);
    if (child == nullptr)
        return nullptr;
    size = child->value_size();
    return child->value();
}

// The text a scalar reads, inline for the readers that run once per field: the attribute,
// else the first child element's text, else null (`size` is then left alone).
inline const char* scalar_value(mm_xml_node* parent, const char* key, std::size_t& size)
{
    if (parent == nullptr)
        return nullptr;
    if (rapidxml::xml_attribute<char>* attribute = find_attribute(parent, key))
    {
        size = attribute->value_size();
        return attribute->value();
    }
    return find_element_value(parent, key, size);
}

// The fields of one compound value (a vector, colour, matrix), read through scalar_value's
// rule with one shortcut: the keys differ and come in the order they were written, so the
// attribute after the one read last is tried first. It is taken only while every attribute
// before it was read under an earlier key, so a repeated name still reads its first copy.
class compound_fields
{
public:
    compound_fields(mm_xml_archive& archive, mm_xml_node* element)
        : archive_(archive), element_(element), next_(element->first_attribute())
    {
    }

    template <class number_t>
    void number(const char* key, number_t& value, number_t default_value)
    {
        if (archive_.writing)
        {
            archive_.serialise_number(element_, key, value, default_value);
            return;
        }
        std::size_t size = 0;
        const char* found = find(key, size);
        if (found == nullptr)
            value = default_value;
        else if constexpr (std::is_floating_point_v<number_t>)
            value = static_cast<number_t>(read_real(archive_.text, found, size));
        else
            value = static_cast<number_t>(read_integer(archive_.text, found, size));
    }

private:
    const char* find(const char* key, std::size_t& size)
    {
        rapidxml::xml_attribute<char>* found = next_;
        if (found == nullptr || !mm_xml_archive::name_is(*found, key))
        {
            found = find_attribute(element_, key);
            if (found == nullptr)
                return find_element_value(element_, key, size);
            // Found out of order: the attributes before it are no longer known to be read.
            next_ = nullptr;
            size = found->value_size();
            return found->value();
        }
        next_ = found->next_attribute();
        size = found->value_size();
        return found->value();
    }

    mm_xml_archive& archive_;
    mm_xml_node* element_;
    rapidxml::xml_attribute<char>* next_;
};

} // namespace

template <>
template <>
rapidxml::xml_node<char>* rapidxml::xml_document<char>::parse_element<parse_skipping>(char*& text);
template <>
template <>
void rapidxml::xml_document<char>::parse_node_contents<parse_skipping>(char*& text, xml_node<char>* node);

// The default parse of the document, with the top level's elements under the limits.
template <>
template <>
void rapidxml::xml_document<char>::parse<parse_counting_depth>(char* text)
{
    constexpr int flags = parse_counting_depth;
    remove_all_nodes();
    remove_all_attributes();
    parse_bom<flags>(text);
    uint32_t children = 0;
    uint32_t skipped = 0;
    while (true)
    {
        skip<whitespace_pred, flags>(text);
        if (*text == '\0')
            break;
        if (*text != '<')
            throw parse_error("expected <", text);
        ++text;
        if (starts_element(text) && !parsing.admits(children))
        {
            parse_node<parse_skipping>(text);
            ++skipped;
            continue;
        }
        if (xml_node<char>* node = parse_node<flags>(text))
            append_node(node);
    }
    if (skipped != 0)
        (*parsing.left_out)[this] += skipped;
}

// The default parse of an element's contents, which also counts the elements open, fails
// before the recursion goes deeper than max_depth and leaves out the children past the
// limits.
template <>
template <>
void rapidxml::xml_document<char>::parse_node_contents<parse_counting_depth>(char*& text, xml_node<char>* node)
{
    constexpr int flags = parse_counting_depth;
    uint32_t& open = parsing.open_elements;
    if (++open > mm_xml_archive::max_depth)
        throw parse_error("elements nested too deeply", text);
    uint32_t children = 0;
    uint32_t skipped = 0;
    while (true)
    {
        char* contents_start = text;
        skip<whitespace_pred, flags>(text);
        char next_char = *text;
        // Text is read up to the next tag, and what follows it is taken from there. Out of
        // line: most elements hold only other elements, and inlined it made every call dearer.
        if (next_char != '<' && next_char != '\0')
            next_char = [&]() __attribute__((noinline)) {
                char after = *text;
                while (after != '<' && after != '\0')
                    after = parse_and_append_data<flags>(node, text, contents_start);
                return after;
            }();
        if (next_char == '\0')
            throw parse_error("unexpected end of data", text);
        if (text[1] == '/')
        {
            // The closing tag's name is not compared with the element's.
            text += 2;
            skip<node_name_pred, flags>(text);
            skip<whitespace_pred, flags>(text);
            if (*text != '>')
                throw parse_error("expected >", text);
            ++text;
            --open;
            if (skipped != 0)
                (*parsing.left_out)[node] += skipped;
            return;
        }
        ++text;
        if (starts_element(text) && !parsing.admits(children))
        {
            parse_node<parse_skipping>(text);
            ++skipped;
            continue;
        }
        if (xml_node<char>* child = parse_node<flags>(text))
            node->append_node(child);
    }
}

// An element left out: its name, attributes and contents are checked as the default parse
// checks them and passed over.
template <>
template <>
rapidxml::xml_node<char>* rapidxml::xml_document<char>::parse_element<parse_skipping>(char*& text)
{
    constexpr int flags = parse_skipping;
    const char* name = text;
    skip<node_name_pred, flags>(text);
    if (text == name)
        throw parse_error("expected element name", text);
    skip<whitespace_pred, flags>(text);
    while (attribute_name_pred::test(*text))
    {
        ++text;
        skip<attribute_name_pred, flags>(text);
        skip<whitespace_pred, flags>(text);
        if (*text != '=')
            throw parse_error("expected =", text);
        ++text;
        skip<whitespace_pred, flags>(text);
        const char quote = *text;
        if (quote != '\'' && quote != '"')
            throw parse_error("expected ' or \"", text);
        ++text;
        if (quote == '\'')
            skip<attribute_value_pred<'\''>, flags>(text);
        else
            skip<attribute_value_pred<'"'>, flags>(text);
        if (*text != quote)
            throw parse_error("expected ' or \"", text);
        ++text;
        skip<whitespace_pred, flags>(text);
    }
    if (*text == '>')
    {
        ++text;
        parse_node_contents<flags>(text, nullptr);
    }
    else if (*text == '/')
    {
        ++text;
        if (*text != '>')
            throw parse_error("expected >", text);
        ++text;
    }
    else
        throw parse_error("expected >", text);
    return nullptr;
}

// The contents of an element left out, passed over as the default parse reads them; the
// nesting counts towards max_depth as well.
template <>
template <>
void rapidxml::xml_document<char>::parse_node_contents<parse_skipping>(char*& text, xml_node<char>*)
{
    constexpr int flags = parse_skipping;
    uint32_t& open = parsing.open_elements;
    if (++open > mm_xml_archive::max_depth)
        throw parse_error("elements nested too deeply", text);
    while (true)
    {
        char* contents_start = text;
        skip<whitespace_pred, flags>(text);
        char next_char = *text;
        while (next_char != '<' && next_char != '\0')
            next_char = parse_and_append_data<flags>(nullptr, text, contents_start);
        if (next_char == '\0')
            throw parse_error("unexpected end of data", text);
        if (text[1] == '/')
        {
            text += 2;
            skip<node_name_pred, flags>(text);
            skip<whitespace_pred, flags>(text);
            if (*text != '>')
                throw parse_error("expected >", text);
            ++text;
            --open;
            return;
        }
        ++text;
        parse_node<flags>(text);
    }
}

mm_xml_archive::mm_xml_archive(bool write) : writing(write ? 1 : 0)
{
    set_allocator(mm_xml_pool_block_alloc, mm_xml_pool_block_free);
    if (!write)
        return;
    mm_xml_node* declaration = allocate_node(rapidxml::node_declaration);
    declaration->append_attribute(allocate_attribute("version", "1.0"));
    declaration->append_attribute(allocate_attribute("encoding", "UTF-8"));
    append_node(declaration);
}

bool mm_xml_archive::parse(const mm_string& xml)
{
    clear();
    text = xml;
    return parse_text();
}

bool mm_xml_archive::parse(mm_string&& xml)
{
    clear();
    text = std::move(xml);
    return parse_text();
}

bool mm_xml_archive::load(mm_file_system& files, const mm_file_path& path)
{
    clear();
    text.assign_c_string("");
    if (files.read_text(path, text))
    {
        failed = true;
        return false;
    }
    return parse_text();
}

bool mm_xml_archive::parse_text()
{
    failed = true;
    left_out_.clear();
    if (text.data == nullptr)
        text.assign_c_string("");
    // The parser takes a zero byte for the end of the text; what follows one would go unread.
    if (std::memchr(text.data, '\0', text.length) != nullptr)
        return false;
    parsing = parse_progress{};
    parsing.limits = limits;
    parsing.left_out = &left_out_;
    try
    {
        rapidxml::xml_document<char>::parse<parse_counting_depth>(text.data);
    }
    catch (const rapidxml::parse_error&)
    {
        clear();
        left_out_.clear();
        return false;
    }
    catch (const std::bad_alloc&)
    {
        clear();
        left_out_.clear();
        return false;
    }
    // Text without an element (empty, or cut after the declaration) is no document.
    if (first_node() == nullptr)
        return false;
    failed = false;
    return true;
}

uint32_t mm_xml_archive::children_left_out(const mm_xml_node* element) const
{
    const auto found = left_out_.find(element);
    return found != left_out_.end() ? found->second : 0;
}

bool mm_xml_archive::read_in_part(const mm_xml_node* element) const
{
    if (left_out_.empty() || element == nullptr)
        return false;
    if (left_out_.count(element) != 0)
        return true;
    for (const mm_xml_node* child = element->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && read_in_part(child))
            return true;
    return false;
}

bool mm_xml_archive::save(mm_file_system& files, const mm_file_path& path, bool indent)
{
    mm_string printed;
    print(printed, indent);
    return files.write_text(mm_file_path(mm_file_root_rom, path.path), printed);
}

void mm_xml_archive::print(mm_string& out, bool indent) const
{
    std::string printed;
    rapidxml::print(std::back_inserter(printed), *this, indent ? 0 : rapidxml::print_no_indenting);
    uint32_t start = out.length;
    out.resize(start + uint32_t(printed.size()));
    if (!printed.empty())
        std::memcpy(out.data + start, printed.data(), printed.size());
}

mm_xml_node* mm_xml_archive::create_element(const char* key)
{
    return allocate_node(rapidxml::node_element, allocate_string(key));
}

void mm_xml_archive::add_attribute(mm_xml_node* parent, const char* key, const char* value)
{
    if (parent == nullptr)
        return;
    parent->append_attribute(allocate_attribute(allocate_string(key), allocate_string(value)));
}

template <class int_t>
void mm_xml_archive::serialise_integer(mm_xml_node* parent, const char* key, int_t& value, int_t default_value)
{
    if (writing)
    {
        if (value == default_value)
            return;
        char printed[32];
        mm_c_snprintf(printed, sizeof printed, "%lld", static_cast<long long>(value));
        add_attribute(parent, key, printed);
        return;
    }
    std::size_t size = 0;
    const char* found = scalar_value(parent, key, size);
    // Out-of-range text saturates to the 64-bit limits, then keeps the value's width.
    value = found != nullptr ? static_cast<int_t>(read_integer(text, found, size)) : default_value;
}

template <class real_t>
void mm_xml_archive::serialise_real(mm_xml_node* parent, const char* key, real_t& value, real_t default_value)
{
    if (writing)
    {
        if (value == default_value)
            return;
        char printed[400];
        format_real(value, printed);
        add_attribute(parent, key, printed);
        return;
    }
    std::size_t size = 0;
    const char* found = scalar_value(parent, key, size);
    value = found != nullptr ? static_cast<real_t>(read_real(text, found, size)) : default_value;
}

void mm_xml_archive::serialise_u8(mm_xml_node* parent, const char* key, uint8_t& value, uint8_t default_value)
{
    serialise_integer(parent, key, value, default_value);
}

void mm_xml_archive::serialise_u16(mm_xml_node* parent, const char* key, uint16_t& value, uint16_t default_value)
{
    serialise_integer(parent, key, value, default_value);
}

void mm_xml_archive::serialise_u32(mm_xml_node* parent, const char* key, uint32_t& value, uint32_t default_value)
{
    serialise_integer(parent, key, value, default_value);
}

void mm_xml_archive::serialise_int(mm_xml_node* parent, const char* key, int32_t& value, int32_t default_value)
{
    serialise_integer(parent, key, value, default_value);
}

void mm_xml_archive::serialise_int64(mm_xml_node* parent, const char* key, int64_t& value, int64_t default_value)
{
    serialise_integer(parent, key, value, default_value);
}

void mm_xml_archive::serialise_float(mm_xml_node* parent, const char* key, float& value, float default_value)
{
    serialise_real(parent, key, value, default_value);
}

void mm_xml_archive::serialise_double(mm_xml_node* parent, const char* key, double& value, double default_value)
{
    serialise_real(parent, key, value, default_value);
}

void mm_xml_archive::serialise_enum(mm_xml_node* parent, const char* key, int32_t& value, int32_t default_value)
{
    serialise_integer(parent, key, value, default_value);
}

void mm_xml_archive::serialise_bool(mm_xml_node* parent, const char* key, bool& value, bool default_value)
{
    if (writing)
    {
        if (value == default_value)
            return;
        add_attribute(parent, key, value ? "true" : "false");
        return;
    }
    std::size_t size = 0;
    const char* found = scalar_value(parent, key, size);
    // As strcmp with "true": the text ends at its terminator, after `size` bytes or at a
    // zero byte an entity made.
    value = found != nullptr ? size >= 4 && std::memcmp(found, "true", 4) == 0 && found[4] == '\0' : default_value;
}

void mm_xml_archive::serialise_string(mm_xml_node* parent, const char* key, mm_string& value,
                                      const mm_string& default_value)
{
    if (writing)
    {
        if (value.equals(default_value))
            return;
        add_attribute(parent, key, value.c_str());
        return;
    }
    std::size_t size = 0;
    const char* found = scalar_value(parent, key, size);
    if (found == nullptr)
    {
        value = default_value;
        return;
    }
    uint32_t kept = uint32_t(size < max_string_bytes ? size : max_string_bytes);
    char* bytes = value.resize_for_overwrite(kept);
    if (kept != 0)
        std::memcpy(bytes, found, kept);
}

std::string_view mm_xml_archive::read_string_view(mm_xml_node* parent, const char* key,
                                                  std::string_view default_value)
{
    std::size_t size = 0;
    const char* found = scalar_value(parent, key, size);
    if (found == nullptr)
        return default_value;
    return std::string_view(found, size < max_string_bytes ? size : max_string_bytes);
}

mm_xml_node* mm_xml_archive::child_element(mm_xml_node* parent, const char* key)
{
    if (parent == nullptr)
        return nullptr;
    if (!writing)
    {
        return element_from(parent->first_node(), key);
    }
    mm_xml_node* element = create_element(key);
    parent->append_node(element);
    return element;
}

mm_xml_node* mm_xml_archive::next_element_after(mm_xml_node* node, const char* key)
{
    return element_from(node->next_sibling(), key);
}

bool mm_xml_archive::has_name_starting_with(const mm_xml_node* parent, const std::string_view* prefixes,
                                            std::size_t count)
{
    if (parent == nullptr)
        return false;
    const auto starts = [prefixes, count](const rapidxml::xml_base<char>& named) {
        const std::string_view name(named.name(), named.name_size());
        for (std::size_t i = 0; i < count; ++i)
            if (name.starts_with(prefixes[i]))
                return true;
        return false;
    };
    for (const auto* attribute = parent->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
        if (starts(*attribute))
            return true;
    for (const mm_xml_node* child = parent->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && starts(*child))
            return true;
    return false;
}

void mm_xml_archive::find_child_elements(mm_xml_node* parent, const std::string_view* keys, uint32_t count,
                                         mm_xml_node** found)
{
    uint32_t missing = count;
    for (uint32_t k = 0; k < count; ++k)
        found[k] = nullptr;
    if (parent == nullptr)
        return;
    // Records are written in the order their reader asks for them: each child is tried first
    // against the keys after the last one found, then against the rest.
    uint32_t next = 0;
    for (mm_xml_node* child = parent->first_node(); child != nullptr && missing != 0; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        for (uint32_t tried = 0; tried < count; ++tried)
        {
            const uint32_t k = next + tried < count ? next + tried : next + tried - count;
            if (found[k] != nullptr || std::string_view(child->name(), child->name_size()) != keys[k])
                continue;
            found[k] = child;
            --missing;
            next = k + 1 < count ? k + 1 : 0;
            break;
        }
    }
}

namespace
{

// The keys of a matrix with n columns, in memory order.
struct matrix_keys
{
    char keys[16][3];

    explicit matrix_keys(int n)
    {
        for (int i = 0; i < n * n; ++i)
        {
            keys[i][0] = char('0' + i / n);
            keys[i][1] = char('0' + i % n);
            keys[i][2] = '\0';
        }
    }
};

// A number of the entry's type read from a value's text.
template <class number_t>
number_t number_from_text(const mm_string& text, const char* value, std::size_t size)
{
    if constexpr (std::is_floating_point_v<number_t>)
        return static_cast<number_t>(read_real(text, value, size));
    else
        return static_cast<number_t>(read_integer(text, value, size));
}

// Reads the n x n entries of a matrix element by scalar_value's rule with one walk of its
// attributes instead of one look-up per key: a two-digit name gives its entry's place, and
// only the first attribute of a name counts. Entries left without one look for a child
// element of their key, else take the default.
template <int n, class entry_t>
void read_matrix(const mm_string& text, mm_xml_node* element, entry_t* entries, const entry_t* defaults)
{
    static_assert(n * n <= 16);
    constexpr uint32_t all = (1u << (n * n)) - 1;
    uint32_t read = 0;
    for (rapidxml::xml_attribute<char>* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        if (attribute->name_size() != 2)
            continue;
        const unsigned row = unsigned(attribute->name()[0] - '0');
        const unsigned column = unsigned(attribute->name()[1] - '0');
        if (row >= unsigned(n) || column >= unsigned(n))
            continue;
        const uint32_t bit = 1u << (row * n + column);
        if ((read & bit) != 0)
            continue;
        read |= bit;
        entries[row * n + column] = number_from_text<entry_t>(text, attribute->value(), attribute->value_size());
    }
    if (read == all)
        return;
    static const matrix_keys keys(n);
    for (int i = 0; i < n * n; ++i)
    {
        if ((read & (1u << i)) != 0)
            continue;
        std::size_t size = 0;
        const char* found = find_element_value(element, keys.keys[i], size);
        entries[i] = found != nullptr ? number_from_text<entry_t>(text, found, size) : defaults[i];
    }
}

} // namespace

template <class value_t>
mm_xml_node* mm_xml_archive::compound_element(mm_xml_node* parent, const char* key, value_t& value,
                                              const value_t& default_value)
{
    mm_xml_node* element = child_element(parent, key);
    if (element == nullptr && !writing)
        value = default_value;
    return element;
}

void mm_xml_archive::serialise_vec2(mm_xml_node* parent, const char* key, mm_vec2& value, const mm_vec2& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
}

void mm_xml_archive::serialise_vec2_s32(mm_xml_node* parent, const char* key, mm_vec2_s32& value,
                                        const mm_vec2_s32& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
}

void mm_xml_archive::serialise_vec3(mm_xml_node* parent, const char* key, mm_vec3& value, const mm_vec3& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
    fields.number("z", value.z, default_value.z);
}

void mm_xml_archive::serialise_vec3_f64(mm_xml_node* parent, const char* key, mm_vec3_f64& value,
                                        const mm_vec3_f64& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
    fields.number("z", value.z, default_value.z);
}

void mm_xml_archive::serialise_vec3_s32(mm_xml_node* parent, const char* key, mm_vec3_s32& value,
                                        const mm_vec3_s32& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element != nullptr)
        serialise_vec3_s32_fields(element, value, default_value);
}

void mm_xml_archive::serialise_vec3_s32_fields(mm_xml_node* element, mm_vec3_s32& value,
                                               const mm_vec3_s32& default_value)
{
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
    fields.number("z", value.z, default_value.z);
}

void mm_xml_archive::serialise_vec4(mm_xml_node* parent, const char* key, mm_vec4& value, const mm_vec4& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
    fields.number("z", value.z, default_value.z);
    fields.number("w", value.w, default_value.w);
}

void mm_xml_archive::serialise_rot(mm_xml_node* parent, mm_quat& value, const mm_quat& default_value)
{
    mm_xml_node* element = compound_element(parent, "rot", value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("x", value.x, default_value.x);
    fields.number("y", value.y, default_value.y);
    fields.number("z", value.z, default_value.z);
    fields.number("w", value.w, default_value.w);
}

void mm_xml_archive::serialise_color8(mm_xml_node* parent, const char* key, mm_color8& value,
                                      const mm_color8& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    compound_fields fields(*this, element);
    fields.number("r", value.r, default_value.r);
    fields.number("g", value.g, default_value.g);
    fields.number("b", value.b, default_value.b);
    fields.number("a", value.a, default_value.a);
}

void mm_xml_archive::serialise_mat4(mm_xml_node* parent, const char* key, mm_mat4& value, const mm_mat4& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    if (!writing)
    {
        read_matrix<4>(text, element, value.m, default_value.m);
        return;
    }
    compound_fields fields(*this, element);
    static const matrix_keys keys(4);
    for (int i = 0; i < 16; ++i)
        fields.number(keys.keys[i], value.m[i], default_value.m[i]);
}

void mm_xml_archive::serialise_mat4_f64(mm_xml_node* parent, const char* key, mm_mat4_f64& value,
                                        const mm_mat4_f64& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    if (!writing)
    {
        read_matrix<4>(text, element, value.m, default_value.m);
        return;
    }
    compound_fields fields(*this, element);
    static const matrix_keys keys(4);
    for (int i = 0; i < 16; ++i)
        fields.number(keys.keys[i], value.m[i], default_value.m[i]);
}

void mm_xml_archive::serialise_mat3_s32(mm_xml_node* parent, const char* key, mm_mat3_s32& value,
                                        const mm_mat3_s32& default_value)
{
    mm_xml_node* element = compound_element(parent, key, value, default_value);
    if (element == nullptr)
        return;
    if (!writing)
    {
        read_matrix<3>(text, element, value.m, default_value.m);
        return;
    }
    compound_fields fields(*this, element);
    static const matrix_keys keys(3);
    for (int i = 0; i < 9; ++i)
        fields.number(keys.keys[i], value.m[i], default_value.m[i]);
}

void mm_xml_archive::serialise_aabb_f64(mm_xml_node* parent, const char* key, mm_aabb_f64& value,
                                        const mm_aabb_f64& default_value)
{
    mm_xml_node* element = child_element(parent, key);
    if (element == nullptr)
    {
        if (writing)
            return;
        // Without its element the corners are looked for in the parent itself.
        element = parent;
    }
    serialise_vec3_f64(element, "min", value.min, default_value.min);
    serialise_vec3_f64(element, "max", value.max, default_value.max);
}

// The list and number helpers in the header reach these for every integer width; at high
// optimisation the implicit copies above are inlined away, so each width is emitted here.
template void mm_xml_archive::serialise_integer<char>(mm_xml_node*, const char*, char&, char);
template void mm_xml_archive::serialise_integer<signed char>(mm_xml_node*, const char*, signed char&, signed char);
template void mm_xml_archive::serialise_integer<unsigned char>(mm_xml_node*, const char*, unsigned char&, unsigned char);
template void mm_xml_archive::serialise_integer<short>(mm_xml_node*, const char*, short&, short);
template void mm_xml_archive::serialise_integer<unsigned short>(mm_xml_node*, const char*, unsigned short&, unsigned short);
template void mm_xml_archive::serialise_integer<int>(mm_xml_node*, const char*, int&, int);
template void mm_xml_archive::serialise_integer<unsigned int>(mm_xml_node*, const char*, unsigned int&, unsigned int);
template void mm_xml_archive::serialise_integer<long>(mm_xml_node*, const char*, long&, long);
template void mm_xml_archive::serialise_integer<unsigned long>(mm_xml_node*, const char*, unsigned long&, unsigned long);
template void mm_xml_archive::serialise_integer<long long>(mm_xml_node*, const char*, long long&, long long);
template void mm_xml_archive::serialise_integer<unsigned long long>(mm_xml_node*, const char*, unsigned long long&,
                                                                    unsigned long long);
