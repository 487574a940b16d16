/*
 * Passes a language's name, author and workshop id through a document, on their own or as the
 * child record "meta".
 */
#include "game/services/localisation/c_language_info.h"

void c_language_info::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string english("English");
    static const mm_string empty;
    document.serialise_string(node, "name", name, english);
    document.serialise_string(node, "author", author, empty);
    // The id is saved as the signed 64-bit text of its bits.
    int64_t id = int64_t(workshop_upload_id);
    document.serialise_int64(node, "workshop_upload_id", id, 0);
    // Casting back restores the same bits, so an id of 2^63 or more survives as negative text.
    workshop_upload_id = uint64_t(id);
}

void serialise_language_meta(mm_document& document, mm_xml_node* parent, c_language_info& info, bool keep_empty)
{
    document.serialise_child(parent, "meta", info, !keep_empty);
}
