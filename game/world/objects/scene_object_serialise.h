#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"

class c_scene_object;
class mm_document;

// One scene object through its own serialiser. XML: an element with an empty name below
// `parent` (dropped when it stays empty; on reading, the first such element, nothing when
// there is none). Binary: the document's stream directly.
void serialise_scene_object(mm_document& document, mm_xml_node* parent, c_scene_object& object);
