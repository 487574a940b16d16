#include "game/vehicle/group/vehicle_author.h"

void vehicle_author::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    // The id is saved as the signed 64-bit text of its bits.
    int64_t id = int64_t(steam_id);
    document.serialise_int64(node, "steam_id", id, 0);
    steam_id = uint64_t(id);
    document.serialise_string(node, "username", username, empty);
}
