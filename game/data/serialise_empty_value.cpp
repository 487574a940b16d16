/*
 * Serialises values that have no fields, using child elements whose callbacks do nothing.
 */
#include "game/data/serialise_empty_value.h"

void serialise_empty_value(mm_document& document, mm_xml_node* parent, const char* key)
{
    document.serialise_child_with(parent, key, true, [](mm_document&, mm_xml_node*) {});
}

void serialise_empty_value_xml(mm_xml_archive& archive, mm_xml_node* parent)
{
    // Passing false keeps the empty element, where the document version passes true to drop it.
    if (archive.writing)
        archive.serialise_child_with(parent, "value", false, [](mm_xml_archive&, mm_xml_node*) {});
}
