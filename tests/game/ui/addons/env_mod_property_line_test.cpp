#include "game/ui/addons/env_mod_property_line.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The declarations of a line, one "kind:label:checked:min:max:step:value" each.
std::string declared_of(const char* line)
{
    mm_queue<env_mod_property_declaration> out;
    env_mod_property_parse_line(mm_string(line), out);
    std::string text;
    for (const env_mod_property_declaration& d : out)
    {
        char numbers[96];
        std::snprintf(numbers, sizeof(numbers), "%g:%g:%g:%g", double(d.min), double(d.max), double(d.step),
                      double(d.value));
        text += std::string(d.kind == env_mod_property_declaration::kind_checkbox ? "box" : "slider") + ":" +
                d.label.c_str() + ":" + (d.checked ? "on" : "off") +
                (d.kind == env_mod_property_declaration::kind_slider ? std::string(":") + numbers : "") + ";";
    }
    return text;
}

} // namespace

TEST(env_mod_property_line, reads_the_calls_of_a_line_as_the_panel_shows_them)
{
    struct line_case
    {
        const char* line;
        const char* declared;
    };
    const line_case cases[] = {
        // A line of a CRLF file and of an LF file keep their last argument whole.
        {"h = property.checkbox(\"Hard mode\", true)\r", "box:Hard mode:on;"},
        {"h = property.checkbox(\"Hard mode\", true)", "box:Hard mode:on;"},
        {"property.slider(\"Count\", 0, 10, 1, 4)", "slider:Count:off:0:10:1:4;"},
        // Nor is more than the parenthesis and the carriage return taken off.
        {"property.slider(\"Count\", 0, 10, 1, 4\r", "slider:Count:off:0:10:1:4;"},
        {"property.checkbox(\"X\", truest)\r", "box:X:on;"},
        {"property.checkbox(\"X\", True)\r", "box:X:off;"},
        {"property.checkbox(\"X\", 1)\r", "box:X:off;"},
        {"property.checkbox(\"X\")\r", "box:X:off;"},
        // Snapped to the step, kept in range; a step of 0 keeps the value.
        {"property.slider(\"Count\", 0, 10, 1, 4.6)\r", "slider:Count:off:0:10:1:5;"},
        {"property.slider(\"Count\", 0, 10, 0, 4.6)\r", "slider:Count:off:0:10:0:4.6;"},
        {"property.slider(\"Count\", 0, 10, 1, 20)\r", "slider:Count:off:0:10:1:10;"},
        {"property.slider(\"Count\", 0, 10, 1, -3)\r", "slider:Count:off:0:10:1:0;"},
        {"property.slider(\"Flat\", 3, 3, 1, 7)\r", "slider:Flat:off:3:3:1:3;"},
        {"property.slider(\"Odd\", x, 2e1, , 5)\r", "slider:Odd:off:0:20:0:5;"},
        // A comma in the label shifts the rest.
        {"property.slider(\"Ships, boats\", 0, 10, 1, 4)\r", "slider:Ships:off:0:0:10:0;"},
        {"property.checkbox(\"On, off\", true)\r", "box:On:off;"},
        // Quotes, tabs and semicolons vanish from labels.
        {"property.checkbox(\"a\tb;c\", true)\r", "box:abc:on;"},
        // Both on one line: the checkbox first, whatever their order.
        {"property.slider(\"S\", 0, 1, 0, 1) property.checkbox(\"C\", true)\r", "box:C:on;slider:S:off:0:1:0:1;"},
        // Only the first call of each kind counts.
        {"property.checkbox(\"A\", true) property.checkbox(\"B\", true)\r", "box:A:on;"},
        // Too little after the call: the rest of the line as it is.
        {"property.checkbox(", "box::off;"},
        {"property.checkbox(x", "box:x:off;"},
        {"local n = 5\r", ""},
        {"", ""},
    };
    for (const line_case& c : cases)
        EXPECT_EQ(declared_of(c.line), c.declared) << c.line;
}
