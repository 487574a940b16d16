#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"

// A number kept as the text the player typed together with its value, so that a panel
// shows back exactly what was typed.
class c_editable_float
{
public:
    mm_string text;
    float value = 0.0f;

    // The value, with its text printed by "%g".
    static c_editable_float construct_from_value(float number);

    // "text" (left out when empty), then "value" (default 0). Binary: the text as a
    // stream string, then the value.
    void serialise(mm_document& document, mm_xml_node* node);
};
