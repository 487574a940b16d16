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

    // The value, with its text printed by "%g" in the "C" locale (1000000 gives "1e+06").
    static c_editable_float construct_from_value(float number);
    // The text as given, with the number it starts with as read in the "C" locale: "12.5abc"
    // gives 12.5, a text without a number 0.
    static c_editable_float construct_from_text(const mm_string& text);

    // "text" (left out when empty), then "value" (default 0). Binary: the text as a
    // stream string, then the value.
    void serialise(mm_document& document, mm_xml_node* node);
};
