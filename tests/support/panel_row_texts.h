#pragma once

#include "engine/ui/mm_ui_element_composite.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What property-panel tests read back of a row: every text shown under the element, in tree
// order.
inline void panel_collect_texts(mm_ui_element* element, std::vector<std::string>& out)
{
    if (auto* text = dynamic_cast<c_ui_element_text*>(element))
        out.push_back(text_of(text->text));
    if (auto* composite = dynamic_cast<mm_ui_element_composite*>(element))
        for (uint32_t i = 0; i < composite->children.size(); ++i)
            panel_collect_texts(composite->children.get(i), out);
}

// Whether a row's texts include `wanted`; "#id" stands for the localised text of the id.
inline bool panel_row_shows(const std::vector<std::string>& texts, const std::string& wanted)
{
    const std::string text =
        wanted[0] == '#' ? text_of(localisation_get_text(uint32_t(std::stoul(wanted.substr(1))))) : wanted;
    EXPECT_FALSE(text.empty()) << wanted;
    for (const std::string& t : texts)
        if (t == text)
            return true;
    return false;
}
