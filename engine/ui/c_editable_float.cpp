#include "engine/ui/c_editable_float.h"

#include "engine/foundation/mm_c_locale.h"

c_editable_float c_editable_float::construct_from_value(float number)
{
    c_editable_float result;
    char printed[64];
    mm_c_snprintf(printed, sizeof printed, "%g", double(number));
    result.text.assign_c_string(printed);
    result.value = number;
    return result;
}

c_editable_float c_editable_float::construct_from_text(const mm_string& text)
{
    c_editable_float result;
    result.text = text;
    result.value = text.empty() ? 0.0f : text.to_float();
    return result;
}

void c_editable_float::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    document.serialise_string(node, "text", text, empty);
    document.serialise_float(node, "value", value, 0.0f);
}
