// Checks the table of built-in English texts and writes it as a C++ source file that the
// game compiles in.
//
//   builtin_texts_compiler <table.txt> <output.cpp>
//
// The table has one line per text: the id in decimal, a TAB, the text. "\n" in a text stands
// for a line break; lines beginning with "#" are comments. The build fails, naming the line,
// unless:
// - every id from 0 to 2399 appears exactly once;
// - texts hold printable ASCII only (a backslash only as the "\n" escape) and are at most
//   1811 bytes long once the escapes are resolved;
// - exactly the ids of the empty equipment-hint slots are empty;
// - the "###" insertion marks sit exactly in the texts whose callers fill them, one each,
//   two in 968 to 973;
// - every action reference is "[$[" + the name of one of the 135 input actions + "]]".
// The output is written only when the table passes.

#include "game/services/input/input_action_defaults.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t text_count = 2400;
constexpr size_t longest_text = 1811;

const std::set<uint32_t> empty_ids = {1883, 1884, 1885, 1887, 1889, 1890, 1902, 1904, 1908,
                                      1972, 1973, 2016, 2017, 2018, 2019, 2020, 2021};

uint32_t expected_marks(uint32_t id)
{
    if (id >= 968 && id <= 973)
        return 2;
    static const std::set<uint32_t> one_mark = {3, 5, 7, 10, 442, 563, 902, 1387, 1388, 1389, 1390};
    if (one_mark.count(id) != 0 || (id >= 960 && id <= 967) || (id >= 1555 && id <= 1567))
        return 1;
    return 0;
}

std::set<std::string> action_names()
{
    std::set<std::string> names;
    for (const input_action_default& action : input_actions_before_hotkeys)
        names.insert(action.name);
    for (const input_action_default& action : input_actions_after_hotkeys)
        names.insert(action.name);
    for (uint32_t n = 1; n <= input_hotkey_count; ++n)
    {
        char name[32];
        input_hotkey_name(n, name);
        names.insert(name);
    }
    return names;
}

uint32_t count_marks(const std::string& text)
{
    uint32_t count = 0;
    for (size_t at = text.find("###"); at != std::string::npos; at = text.find("###", at + 3))
        ++count;
    return count;
}

// Empty when every "$[" opens a reference to a known action inside plain brackets, else
// what is wrong.
std::string check_action_references(const std::string& text, const std::set<std::string>& names)
{
    for (size_t at = text.find("$["); at != std::string::npos; at = text.find("$[", at + 2))
    {
        size_t close = text.find(']', at + 2);
        if (at == 0 || text[at - 1] != '[' || close == std::string::npos || close + 1 >= text.size() ||
            text[close + 1] != ']')
            return "an action reference must be written [$[name]]";
        std::string name = text.substr(at + 2, close - at - 2);
        if (names.count(name) == 0)
            return "\"" + name + "\" is not an input action";
    }
    return {};
}

// Resolves the escapes of a raw text into `text`. Returns what is wrong with it, or nothing
// when it keeps the rules.
std::string unescape(const std::string& raw, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < raw.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\t')
            return "a text holds a TAB";
        if (c == '\r')
            return "a text holds a CR";
        if (c < 0x20 || c > 0x7E)
            return "a text holds a byte that is not printable ASCII";
        if (c == '\\')
        {
            if (i + 1 >= raw.size() || raw[i + 1] != 'n')
                return "a backslash must be followed by n";
            text.push_back('\n');
            ++i;
            continue;
        }
        text.push_back(char(c));
    }
    return {};
}

// A C++ string literal of the text.
std::string literal(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out.push_back(c);
    }
    return out + "\"";
}

bool parse_id(const std::string& digits, uint32_t& id)
{
    if (digits.empty() || digits.size() > 4 || (digits.size() > 1 && digits[0] == '0'))
        return false;
    id = 0;
    for (char c : digits)
    {
        if (c < '0' || c > '9')
            return false;
        id = id * 10 + uint32_t(c - '0');
    }
    return id < text_count;
}

int fail(const std::string& file, size_t line, const std::string& message)
{
    std::cerr << file;
    if (line != 0)
        std::cerr << ":" << line;
    std::cerr << ": " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: builtin_texts_compiler <table.txt> <output.cpp>\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return fail(source, 0, "cannot be read");
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const std::set<std::string> names = action_names();
    std::vector<std::string> texts(text_count);
    std::vector<bool> seen(text_count, false);
    size_t line_number = 0;
    for (size_t start = 0; start < whole.size();)
    {
        size_t end = whole.find('\n', start);
        if (end == std::string::npos)
            end = whole.size();
        std::string line = whole.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (line.empty() || line[0] == '#')
            continue;
        size_t tab = line.find('\t');
        uint32_t id = 0;
        if (tab == std::string::npos || !parse_id(line.substr(0, tab), id))
            return fail(source, line_number, "a line must be an id from 0 to 2399, a TAB and the text");
        if (seen[id])
            return fail(source, line_number, "id " + std::to_string(id) + " appears twice");
        seen[id] = true;
        std::string text;
        std::string error = unescape(line.substr(tab + 1), text);
        if (!error.empty())
            return fail(source, line_number, error);
        if (text.size() > longest_text)
            return fail(source, line_number, "the text is longer than 1811 bytes");
        if (text.empty() != (empty_ids.count(id) != 0))
            return fail(source, line_number,
                        text.empty() ? "only the empty equipment-hint slots may be empty"
                                     : "id " + std::to_string(id) + " must be empty");
        if (count_marks(text) != expected_marks(id))
            return fail(source, line_number,
                        "id " + std::to_string(id) + " must hold " + std::to_string(expected_marks(id)) +
                            " \"###\" mark(s)");
        error = check_action_references(text, names);
        if (!error.empty())
            return fail(source, line_number, error);
        texts[id] = text;
    }
    for (uint32_t id = 0; id < text_count; ++id)
        if (!seen[id])
            return fail(source, 0, "id " + std::to_string(id) + " is missing");

    std::ostringstream out;
    out << "// Generated by builtin_texts_compiler from builtin_texts.txt; edit that file instead.\n"
        << "#include \"game/services/localisation/builtin_texts.h\"\n\n"
        << "const char* const builtin_texts[builtin_text_count] = {\n";
    for (const std::string& text : texts)
        out << "    " << literal(text) << ",\n";
    out << "};\n";

    const std::string target = argv[2];
    const std::string temporary = target + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush())
            return fail(target, 0, "cannot be written");
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(target, 0, "cannot be written");
    return 0;
}
