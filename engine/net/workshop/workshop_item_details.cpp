/*
 * Reads the fixed-size text fields of a Workshop result into strings, each getter passing its own
 * field to one bounded copy.
 */
#include "engine/net/workshop/workshop_item_details.h"

#include <cstring>
#include <string>

namespace
{
template <size_t N>
mm_string field_text(const char (&field)[N])
{
    // A field filled to its last byte has no terminator; N stops the scan there.
    std::string text(field, strnlen(field, N));
    return mm_string(text.c_str());
}
}

mm_string workshop_item_details::get_title() const
{
    return field_text(title);
}

mm_string workshop_item_details::get_description() const
{
    return field_text(description);
}

mm_string workshop_item_details::get_tags() const
{
    return field_text(tags);
}
