/*
 * Passes engine joints through the archive, using zero as the default for position and direction
 * alike, and leaves walking the list to the archive's queue support.
 */
#include "game/vehicle/components/jet_engine/jet_engine_connection.h"

void jet_engine_connection::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    const mm_vec3_s32 zero{};
    archive.serialise_vec3_s32(node, "pos", pos, zero);
    archive.serialise_vec3_s32(node, "normal", normal, zero);
}

void serialise_jet_engine_connections(mm_xml_archive& archive, mm_xml_node* parent, const char* key,
                                      mm_queue<jet_engine_connection>& connections)
{
    archive.serialise_queue(parent, key, "j", connections);
}
