#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One property control an addon's script declares, read from the text of a line without
// running the script.
struct env_mod_property_declaration
{
    static constexpr uint32_t kind_checkbox = 0;
    static constexpr uint32_t kind_slider = 1;

    uint32_t kind = kind_checkbox;
    mm_string label;
    bool checked = false;
    float min = 0.0f;
    float max = 0.0f;
    float step = 0.0f;
    // The default, snapped to the step and kept in [min, max].
    float value = 0.0f;
};

// Appends what one line of a script declares: its first "property.checkbox(" call, then its
// first "property.slider(" call. The arguments run to the line's end less its last two
// characters (the closing parenthesis and the carriage return of a CRLF file); quotes,
// line ends, tabs and semicolons are dropped and the rest split at ",". A checkbox is
// checked when its second argument, without spaces, begins with "true"; numbers read as
// atof reads them, 0 when missing.
void env_mod_property_parse_line(const mm_string& line, mm_queue<env_mod_property_declaration>& out);
