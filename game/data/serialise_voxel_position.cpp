#include "game/data/serialise_voxel_position.h"

void serialise_voxel_position(mm_document& document, mm_xml_node* parent, const char* key, mm_vec3_s32& position)
{
    if (document.format == mm_document_binary)
    {
        // Three ints at their natural width, each skipped when it does not fit.
        if (document.stream != nullptr)
        {
            document.stream->serialise(position.x);
            document.stream->serialise(position.y);
            document.stream->serialise(position.z);
        }
        return;
    }
    mm_xml_archive* archive = document.xml_archive();
    if (archive != nullptr && !document.writing)
    {
        // Every block reads one: its three numbers are found in one walk of the element, as a
        // compound value's are. A missing element leaves the position as it was.
        if (mm_xml_node* element = archive->child_element(parent, key))
            archive->serialise_vec3_s32_fields(element, position, mm_vec3_s32{});
        return;
    }
    document.serialise_child_with(parent, key, true, [&position](mm_document& doc, mm_xml_node* node) {
        doc.serialise_int(node, "x", position.x, 0);
        doc.serialise_int(node, "y", position.y, 0);
        doc.serialise_int(node, "z", position.z, 0);
    });
}
