#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"

// Values that carry no saved fields (the video and audio signals of logic ports).

// Through a document the value's child element `key` stays empty and is dropped again,
// so nothing is written or read in any form.
void serialise_empty_value(mm_document& document, mm_xml_node* parent, const char* key);

// Through an archive alone an empty element "value" is written; reading does nothing.
void serialise_empty_value_xml(mm_xml_archive& archive, mm_xml_node* parent);
