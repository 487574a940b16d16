#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/templates/mm_queue.h"

// A point where a jet engine part joins its neighbour: a voxel of the component and the
// direction in which the neighbour lies.
struct jet_engine_connection
{
    mm_vec3_s32 pos;
    mm_vec3_s32 normal;

    // The elements "pos" then "normal", always written, components equal to 0 left out.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The list `key` ("jet_engine_connections_prev" or "jet_engine_connections_next") with
// one "j" element per connection. Reading appends to what the list holds.
void serialise_jet_engine_connections(mm_xml_archive& archive, mm_xml_node* parent, const char* key,
                                      mm_queue<jet_engine_connection>& connections);
