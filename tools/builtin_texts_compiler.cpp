// Checks the table of built-in English texts and writes it as a C++ source file that the
// game compiles in.
//
//   builtin_texts_compiler <table.txt> <output.cpp> [<help_pages.txt> <help_output.cpp>]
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
//
// With the help pages, their file is checked against the table and compiled as well. It has
// one element per line: the kind, a TAB, a text id or nothing, a TAB, the literal or nothing
// ("#" lines are comments). "page" starts a page named by its literal; a heading or a text
// has an id or a literal (not both); a code block has a literal of at most 4096 bytes (the
// most a code box holds); a gap has its height (above 0, at most 1) as the literal. An id
// must name a non-empty text. Literals hold printable ASCII with the escapes \n, \t and \".
// A long enumeration is written as a table that the compiler turns into one code block:
// "list" opens it with the enumeration's name as the literal, "value" lines follow with the
// number in the id column and the name as the literal (a TAB and a note may follow the
// name), and a "group" line puts its literal as an unindented title between them. The block
// reads: a line break, a tab, the name and " |", then per value a tab, the number, " = ",
// the name, a comma and a blank with the note, each line ending with a line break; it ends at
// the next line of another kind. "addon_script", outside the pages' order, is a new addon's
// script (at most one line in the file).

#include "game/services/input/input_action_defaults.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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

// The lines of a file that are neither empty nor comments, with their 1-based numbers;
// false when the file cannot be read.
bool read_entry_lines(const std::string& path, std::vector<std::pair<size_t, std::string>>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t line_number = 0;
    for (size_t start = 0; start < whole.size();)
    {
        size_t end = whole.find('\n', start);
        if (end == std::string::npos)
            end = whole.size();
        std::string line = whole.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line[0] != '#')
            lines.emplace_back(line_number, std::move(line));
    }
    return true;
}

constexpr size_t longest_code = 4096;

// The help page file's escapes: \n, \t and \".
std::string unescape_help(const std::string& raw, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < raw.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\r')
            return "a literal holds a CR";
        if (c < 0x20 || c > 0x7E)
            return "a literal holds a byte that is not printable ASCII";
        if (c != '\\')
        {
            text.push_back(char(c));
            continue;
        }
        char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if (next == 'n')
            text.push_back('\n');
        else if (next == 't')
            text.push_back('\t');
        else if (next == '"')
            text.push_back('"');
        else
            return "a backslash must be followed by n, t or a double quote";
        ++i;
    }
    return {};
}

// A C++ string literal of any text of the help file.
std::string help_literal(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out.push_back(c);
    }
    return out + "\"";
}

// A gap's height: a plain decimal above 0 and at most 1.
bool parse_height(const std::string& digits, double& height)
{
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string::npos ||
        digits.find('.') != digits.rfind('.') || digits.front() == '.' || digits.back() == '.')
        return false;
    height = std::strtod(digits.c_str(), nullptr);
    return height > 0.0 && height <= 1.0;
}

struct help_page
{
    std::string name;
    std::vector<std::string> entries;
};

// The code block an open "list" is building; empty when none is open.
struct help_list
{
    std::string text;
    size_t line_number = 0;
    uint32_t values = 0;
};

// Appends the open list's block to the page and closes the list; 0 on success.
int close_help_list(const std::string& source, help_list& list, help_page& page)
{
    if (list.text.empty())
        return 0;
    if (list.values == 0)
        return fail(source, list.line_number, "a list holds no value");
    if (list.text.size() > longest_code)
        return fail(source, list.line_number, "the list's code block is longer than 4096 bytes");
    page.entries.push_back("{script_help_code, -1, " + help_literal(list.text) + ", 0.0f}");
    list = {};
    return 0;
}

// A value line of a list: the number, then the name and an optional note after a TAB.
std::string add_list_value(const std::string& number, const std::string& raw, help_list& list)
{
    if (list.text.empty())
        return "a value must follow a list line";
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        return "a value's number is decimal digits";
    const size_t tab = raw.find('\t');
    std::string name;
    std::string note;
    std::string error = unescape_help(raw.substr(0, tab), name);
    if (error.empty() && tab != std::string::npos)
        error = unescape_help(raw.substr(tab + 1), note);
    if (!error.empty())
        return error;
    if (name.empty() || (tab != std::string::npos && note.empty()))
        return "a value has a name and, after a TAB, a note or nothing";
    list.text += "\t" + number + " = " + name + "," + (note.empty() ? "" : " " + note) + "\n";
    ++list.values;
    return {};
}

bool write_atomically(const std::string& target, const std::string& text)
{
    const std::string temporary = target + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush())
            return false;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

// Checks the help pages against the compiled texts and writes their C++ source; 0 on success.
int compile_help_pages(const std::string& source, const std::string& target, const std::vector<std::string>& texts)
{
    std::vector<std::pair<size_t, std::string>> lines;
    if (!read_entry_lines(source, lines))
        return fail(source, 0, "cannot be read");

    std::vector<help_page> pages;
    help_list list;
    bool has_addon_script = false;
    std::string addon_script;
    for (const auto& [line_number, line] : lines)
    {
        size_t first = line.find('\t');
        size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
        if (second == std::string::npos)
            return fail(source, line_number, "a line must be the kind, a TAB, the id, a TAB and the literal");
        const std::string kind = line.substr(0, first);
        const std::string id_digits = line.substr(first + 1, second - first - 1);
        if (kind == "value")
        {
            const std::string error = add_list_value(id_digits, line.substr(second + 1), list);
            if (!error.empty())
                return fail(source, line_number, error);
            continue;
        }
        if (kind != "group" && !pages.empty() && close_help_list(source, list, pages.back()) != 0)
            return 1;
        std::string literal_text;
        std::string error = unescape_help(line.substr(second + 1), literal_text);
        if (!error.empty())
            return fail(source, line_number, error);
        uint32_t id = 0;
        const bool has_id = !id_digits.empty();
        if (has_id && !parse_id(id_digits, id))
            return fail(source, line_number, "an id must be from 0 to 2399");
        if (has_id && texts[id].empty())
            return fail(source, line_number, "id " + std::to_string(id) + " has no text");
        if (kind == "addon_script")
        {
            if (has_id || literal_text.empty())
                return fail(source, line_number, "the addon script has a literal and no id");
            if (has_addon_script)
                return fail(source, line_number, "the addon script appears twice");
            has_addon_script = true;
            addon_script = literal_text;
            continue;
        }
        if (kind == "group")
        {
            if (list.text.empty())
                return fail(source, line_number, "a group must stand in a list");
            if (has_id || literal_text.empty())
                return fail(source, line_number, "a group has a title and no id");
            list.text += literal_text + "\n";
            continue;
        }
        if (kind == "page")
        {
            if (has_id || literal_text.empty())
                return fail(source, line_number, "a page has a name and no id");
            for (const help_page& page : pages)
                if (page.name == literal_text)
                    return fail(source, line_number, "page \"" + literal_text + "\" appears twice");
            pages.push_back({literal_text, {}});
            continue;
        }
        if (pages.empty())
            return fail(source, line_number, "an element must follow a page line");
        std::string entry;
        if (kind == "heading" || kind == "text")
        {
            if (has_id == !literal_text.empty())
                return fail(source, line_number, "a " + kind + " has an id or a literal");
            entry = "{script_help_" + kind + ", " + (has_id ? std::to_string(id) : std::string("-1")) + ", " +
                    help_literal(literal_text) + ", 0.0f}";
        }
        else if (kind == "code")
        {
            if (has_id || literal_text.empty())
                return fail(source, line_number, "a code block has a literal and no id");
            if (literal_text.size() > longest_code)
                return fail(source, line_number, "a code block is longer than 4096 bytes");
            entry = "{script_help_code, -1, " + help_literal(literal_text) + ", 0.0f}";
        }
        else if (kind == "list")
        {
            if (has_id || literal_text.empty())
                return fail(source, line_number, "a list has the enumeration's name and no id");
            list.text = "\n\t" + literal_text + " |\n";
            list.line_number = line_number;
            continue;
        }
        else if (kind == "gap")
        {
            double height = 0.0;
            if (has_id || !parse_height(literal_text, height))
                return fail(source, line_number, "a gap has a height above 0 and at most 1 and no id");
            entry = "{script_help_gap, -1, \"\", " + literal_text + "f}";
        }
        else
            return fail(source, line_number,
                        "\"" + kind + "\" is not a kind: page, heading, text, code, list, group, value, gap or addon_script");
        pages.back().entries.push_back(entry);
    }
    if (pages.empty())
        return fail(source, 0, "holds no page");
    if (close_help_list(source, list, pages.back()) != 0)
        return 1;

    std::ostringstream out;
    out << "// Generated by builtin_texts_compiler from script_help_pages.txt; edit that file instead.\n"
        << "#include \"game/editors/shared/script_help_entries.h\"\n\n"
        << "namespace\n{\n\n";
    for (size_t p = 0; p < pages.size(); ++p)
    {
        out << "const script_help_entry page_" << p << "[] = {\n";
        for (const std::string& entry : pages[p].entries)
            out << "    " << entry << ",\n";
        out << "};\n\n";
    }
    out << "} // namespace\n\n"
        << "const script_help_page script_help_pages[] = {\n";
    for (size_t p = 0; p < pages.size(); ++p)
        out << "    {" << help_literal(pages[p].name) << ", page_" << p << ", " << pages[p].entries.size() << "},\n";
    out << "};\n\n"
        << "const uint32_t script_help_page_count = " << pages.size() << ";\n\n"
        << "const char* const script_help_addon_script = " << help_literal(addon_script) << ";\n";
    if (!write_atomically(target, out.str()))
        return fail(target, 0, "cannot be written");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
    {
        std::cerr << "usage: builtin_texts_compiler <table.txt> <output.cpp> [<help_pages.txt> <help_output.cpp>]\n";
        return 2;
    }
    const std::string source = argv[1];
    std::vector<std::pair<size_t, std::string>> lines;
    if (!read_entry_lines(source, lines))
        return fail(source, 0, "cannot be read");

    const std::set<std::string> names = action_names();
    std::vector<std::string> texts(text_count);
    std::vector<bool> seen(text_count, false);
    for (const auto& [line_number, line] : lines)
    {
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

    if (argc == 5)
    {
        int result = compile_help_pages(argv[3], argv[4], texts);
        if (result != 0)
            return result;
    }
    if (!write_atomically(argv[2], out.str()))
        return fail(argv[2], 0, "cannot be written");
    return 0;
}
