#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The header of a translation: the language's display name, its author and the id of the
// workshop item made from it (0 while there is none).
class c_language_info
{
public:
    mm_string name{"English"};
    mm_string author;
    uint64_t workshop_upload_id = 0;

    // "name" (default "English"), "author" (default empty), "workshop_upload_id" (the
    // 64-bit integer, default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};

// The header as the child element "meta", left out when every field is a default unless
// `keep_empty` (a language file, whose root it is, needs it); in binary its fields follow
// inline.
void serialise_language_meta(mm_document& document, mm_xml_node* parent, c_language_info& info,
                             bool keep_empty = false);
