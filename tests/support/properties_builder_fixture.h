#pragma once

#include "support/widget_root_fixture.h"

#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <string>
#include <vector>

// Every text id reads back as "#<id>", so a panel shows which text it asked for.
class numbered_texts : public mm_ui_services
{
public:
    mm_string get_text(uint32_t id) const override { return mm_string(("#" + std::to_string(id)).c_str()); }
    bool get_action_binding_text(const mm_string&, mm_string&) const override { return false; }
    bool is_action_pad_button(const mm_string&, int32_t, uint32_t) const override { return false; }
};

// A property builder with its drawer on a real root, as an editor holds it: each frame is
// the UI update followed by the commit of every row.
class properties_builder_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        ui_services_register(&texts);
        builder.create_drawer(ui);
    }
    void TearDown() override
    {
        ui_services_register(nullptr);
        widget_root_test::TearDown();
    }

    void frame()
    {
        step();
        builder.commit_all(platform, ui.ctx, nullptr);
    }

    numbered_texts texts;
    c_ui_properties_builder builder;
};

