#include "engine/platform/c_realtime_values.h"

#include "engine/templates/mm_file_directory_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

constexpr const char* number_chars = "0123456789.-";
constexpr const char* vector_chars = "0123456789.-,";
constexpr const char* color_chars = "0123456789,";

std::string keep_chars(std::string_view text, std::string_view set)
{
    std::string kept;
    for (char c : text)
    {
        if (set.find(c) != std::string_view::npos)
            kept.push_back(c);
    }
    return kept;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// An optional minus and at least one digit, up to the first other character. Values past
// the 32-bit range stop at its ends instead of overflowing.
int32_t to_integer(std::string_view text)
{
    size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    int64_t magnitude = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
    {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > int64_t(1) << 32)
            magnitude = int64_t(1) << 32;
    }
    int64_t value = negative ? -magnitude : magnitude;
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// An optional minus, then digits with at most one point; 0 without a digit. Read in double
// precision and narrowed; values beyond the float range become infinities, as a narrowing
// conversion of the C library's result gives.
float to_number(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    bool seen_point = false;
    bool seen_digit = false;
    for (; i < text.size(); ++i)
    {
        if (is_digit(text[i]))
            seen_digit = true;
        else if (text[i] == '.' && !seen_point)
            seen_point = true;
        else
            break;
    }
    if (!seen_digit)
        return 0.0f;
    double value = 0.0;
    std::from_chars_result result = std::from_chars(text.data(), text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Beyond the double range: huge when a non-zero digit stands before the point.
        std::string_view number = text.substr(0, i);
        std::string_view whole = number.substr(0, number.find('.'));
        bool huge = whole.find_first_of("123456789") != std::string_view::npos;
        float magnitude = huge ? std::numeric_limits<float>::infinity() : 0.0f;
        return text[0] == '-' ? -magnitude : magnitude;
    }
    if (result.ec != std::errc())
        return 0.0f;
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return float(value);
}

// Splits at the first n - 1 commas into n pieces, the last keeping the rest of the text.
// Without any comma every piece is the whole text. False when there are some commas but
// fewer than n - 1.
template <size_t n>
bool split_pieces(std::string_view text, std::string_view (&pieces)[n])
{
    if (text.find(',') == std::string_view::npos)
    {
        for (std::string_view& piece : pieces)
            piece = text;
        return true;
    }
    size_t start = 0;
    for (size_t k = 0; k + 1 < n; ++k)
    {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            return false;
        pieces[k] = text.substr(start, comma - start);
        start = comma + 1;
    }
    pieces[n - 1] = text.substr(start);
    return true;
}

// A line's kind, name and value: the kind before the first blank, the name up to the
// second, the value after it.
struct line_parts
{
    std::string_view keyword;
    std::string_view name;
    std::string_view value;
    bool has_value = false;
};

line_parts cut_line(std::string_view line)
{
    line_parts parts;
    size_t first = line.find(' ');
    if (first == std::string_view::npos)
    {
        // One word serves as kind, name and value at once.
        parts.keyword = parts.name = parts.value = line;
        parts.has_value = true;
        return parts;
    }
    parts.keyword = line.substr(0, first);
    size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos)
    {
        parts.name = line.substr(first + 1);
        return parts;
    }
    parts.name = line.substr(first + 1, second - first - 1);
    parts.value = line.substr(second + 1);
    parts.has_value = true;
    return parts;
}

} // namespace

c_realtime_values& c_realtime_values::instance()
{
    static c_realtime_values values;
    return values;
}

void c_realtime_values::load_all(mm_file_system& files)
{
    owner = &files;
    mm_string folder;
    file_resolve_path(mm_file_root_rom, mm_string("data/realtime_values/"), folder);
    if (folder.empty())
        return;
    mm_queue<c_file_directory_entry> entries;
    file_directory_list(files, entries, mm_string(), false, false, folder.to_wstring());
    // The listing comes in no set order; names give one that does not change between runs.
    std::vector<std::u16string> paths;
    for (const c_file_directory_entry& entry : entries)
        paths.push_back(entry.path);
    std::sort(paths.begin(), paths.end());
    for (const std::u16string& wide : paths)
    {
        mm_string path;
        path.assign_wstring(wide);
        // The files are read by full path; one that is a link leading out of "rom/" is
        // skipped, as the data root's own reads would refuse it.
        mm_string name = path.substr(uint32_t(path.rfind("/", 0) + 1));
        if (!files.is_missing(mm_file_path(mm_file_root_rom, mm_string("data/realtime_values/").concat(name))))
            parse_file(path);
    }
}

void c_realtime_values::parse_file(const mm_string& path)
{
    if (owner == nullptr)
        return;
    mm_string text;
    if (owner->read_text(mm_file_path(mm_file_root_plain, path), text))
        return;
    std::string_view rest(text.c_str(), text.length);
    while (!rest.empty())
    {
        size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::string line;
        for (char c : raw)
        {
            if (c != '\r')
                line.push_back(c);
        }
        if (line.empty() || line[0] == '\0')
            continue;
        parse_line(line);
    }
}

void c_realtime_values::parse_line(std::string_view line)
{
    line_parts parts = cut_line(line);
    if (!parts.has_value)
        return;
    mm_string name(std::string(parts.name).c_str());
    if (parts.keyword == "s32")
    {
        set_value(name, parse_s32(parts.value));
    }
    else if (parts.keyword == "f32")
    {
        set_value(name, parse_f32(parts.value));
    }
    else if (parts.keyword == "vec3_s32")
    {
        mm_vec3_s32 v;
        if (parse_vec3_s32(parts.value, v))
            set_value(name, v);
    }
    else if (parts.keyword == "vec3")
    {
        mm_vec3 v;
        if (parse_vec3(parts.value, v))
            set_value(name, v);
    }
    else if (parts.keyword == "vec2")
    {
        mm_vec2 v;
        if (parse_vec2(parts.value, v))
            set_value(name, v);
    }
    else if (parts.keyword == "color8")
    {
        mm_color8 c;
        if (parse_color8(parts.value, c))
            set_value(name, c);
    }
}

int32_t c_realtime_values::parse_s32(std::string_view value)
{
    return to_integer(keep_chars(value, number_chars));
}

float c_realtime_values::parse_f32(std::string_view value)
{
    return to_number(keep_chars(value, number_chars));
}

bool c_realtime_values::parse_vec3_s32(std::string_view value, mm_vec3_s32& out)
{
    std::string kept = keep_chars(value, vector_chars);
    std::string_view pieces[3];
    if (!split_pieces(kept, pieces))
        return false;
    out = {to_integer(pieces[0]), to_integer(pieces[1]), to_integer(pieces[2])};
    return true;
}

bool c_realtime_values::parse_vec3(std::string_view value, mm_vec3& out)
{
    std::string kept = keep_chars(value, vector_chars);
    std::string_view pieces[3];
    if (!split_pieces(kept, pieces))
        return false;
    out = {to_number(pieces[0]), to_number(pieces[1]), to_number(pieces[2])};
    return true;
}

bool c_realtime_values::parse_vec2(std::string_view value, mm_vec2& out)
{
    std::string kept = keep_chars(value, vector_chars);
    std::string_view pieces[2];
    split_pieces(kept, pieces);
    out = {to_number(pieces[0]), to_number(pieces[1])};
    return true;
}

bool c_realtime_values::parse_color8(std::string_view value, mm_color8& out)
{
    std::string kept = keep_chars(value, color_chars);
    std::string_view pieces[4];
    if (!split_pieces(kept, pieces))
        return false;
    out = {uint8_t(to_integer(pieces[0])), uint8_t(to_integer(pieces[1])), uint8_t(to_integer(pieces[2])),
           uint8_t(to_integer(pieces[3]))};
    return true;
}
