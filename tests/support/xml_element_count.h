#pragma once

#include <cstddef>
#include <string>

// The elements `name` in an XML text: its "<name>", "<name/>" and "<name ...>", not longer
// names that begin alike (a vehicle file's "<c" is not its "<color").
inline size_t xml_element_count(const std::string& text, const std::string& name)
{
    size_t count = 0;
    const std::string open = "<" + name;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
    {
        const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        count += next == '>' || next == ' ' || next == '/';
    }
    return count;
}
