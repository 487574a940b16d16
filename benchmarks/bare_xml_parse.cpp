// The XML parser as it ships, with its own memory pool sizes, for the scene benchmark's
// anchor. The engine builds it with smaller pools (see mm_xml_archive.h); the two builds
// of the same classes must not meet in one program, so this one lives in a namespace of
// its own, its standard headers included first.
#include <cassert>
#include <cstdlib>
#include <exception>
#include <new>

namespace bare
{
#include <rapidxml/rapidxml.hpp>
}

#include <cstddef>

// Parses `text` (zero-terminated, changed in place) and returns the count of top-level
// elements, so that nothing is optimised away.
std::size_t bare_xml_parse(char* text)
{
    bare::rapidxml::xml_document<char> document;
    document.parse<0>(text);
    std::size_t count = 0;
    for (auto* node = document.first_node(); node != nullptr; node = node->next_sibling())
        ++count;
    return count;
}
