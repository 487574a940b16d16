#include "game/ui/addons/env_mod_property_line.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace
{

constexpr const char* checkbox_pattern = "property.checkbox(";
constexpr const char* slider_pattern = "property.slider(";

// The arguments of the line's first call of the pattern, split at ","; false without one.
bool call_arguments(const mm_string& line, const char* pattern, mm_queue<mm_string>& out)
{
    const std::string_view text(line.c_str(), line.length);
    const std::size_t found = text.find(pattern);
    if (found == std::string_view::npos)
        return false;
    const uint32_t start = uint32_t(found + std::strlen(pattern));
    // A line of a CRLF file ends with the call's parenthesis and a carriage return, a line of
    // an LF file (a script saved on Linux) with the parenthesis alone: both are taken off, so
    // that either reads its last argument whole.
    uint32_t end = line.length;
    if (end > start && line.c_str()[end - 1] == '\r')
        --end;
    if (end > start && line.c_str()[end - 1] == ')')
        --end;
    const mm_string arguments = line.substr(start, int32_t(end - start));
    arguments.remove_chars("\"\r\n\t;").split(",", out);
    return true;
}

mm_string argument(const mm_queue<mm_string>& arguments, uint32_t index)
{
    return index < arguments.size() ? arguments.get(index) : mm_string();
}

float number_argument(const mm_queue<mm_string>& arguments, uint32_t index)
{
    return argument(arguments, index).to_float();
}

} // namespace

void env_mod_property_parse_line(const mm_string& line, mm_queue<env_mod_property_declaration>& out)
{
    mm_queue<mm_string> arguments;
    if (call_arguments(line, checkbox_pattern, arguments))
    {
        env_mod_property_declaration* checkbox = out.emplace_back();
        checkbox->kind = env_mod_property_declaration::kind_checkbox;
        checkbox->label = argument(arguments, 0);
        const mm_string value = argument(arguments, 1).remove_chars(" ");
        checkbox->checked = value.length >= 4 && std::memcmp(value.c_str(), "true", 4) == 0;
    }
    arguments.clear();
    if (call_arguments(line, slider_pattern, arguments))
    {
        env_mod_property_declaration* slider = out.emplace_back();
        slider->kind = env_mod_property_declaration::kind_slider;
        slider->label = argument(arguments, 0);
        slider->min = number_argument(arguments, 1);
        slider->max = number_argument(arguments, 2);
        slider->step = number_argument(arguments, 3);
        float v = number_argument(arguments, 4);
        if (slider->step > 0.0f)
            v = std::floor(v / slider->step + 0.5f) * slider->step;
        if (!(v > slider->min))
            v = slider->min;
        if (!(slider->max > v))
            v = slider->max;
        slider->value = v;
    }
}
