/*
 * Checks the state a microcontroller editor starts in, what it gives up on release, and what
 * clear_design resets or keeps. The fixture supplies the editor and feeds it a stored hotbar with
 * one usable entry. The release test walks the editor's resource handles through own_resources,
 * before and after the release. The clear test fills the picks, selection, history and clipboard
 * by hand, so that each has something to lose when the design goes.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/microcontroller/c_microprocessor_editor_action.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include "support/microprocessor_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class microprocessor_editor_lifecycle : public microprocessor_editor_test
{
protected:
    // Stored numbers count from 1: "1" gives catalogue index 0. The other four texts each miss in
    // a different way, and must leave their slots empty.
    std::vector<const char*> hotbar_texts() const override { return {"1", "61", "0", "", "x7"}; }
};

// Returns pointers to the editor's own handles, not copies, so emptiness is read from the live
// state. The list is valid only while the containers keep their elements in place, so the release
// test collects it again afterwards. A handle field added to the editor is not checked until it is
// listed here.
std::vector<const c_resource_handle*> own_resources(const c_microprocessor_editor& e)
{
    std::vector<const c_resource_handle*> handles;
    for (const c_resource_handle& h : e.node_panels)
        handles.push_back(&h);
    for (const c_resource_handle& h : e.node_icon_quads)
        handles.push_back(&h);
    for (const c_resource_handle& h : e.textures)
        handles.push_back(&h);
    for (const c_resource_handle& h : e.icon_targets)
        handles.push_back(&h);
    for (const c_resource_handle* h : {&e.grid_quad, &e.port_quad, &e.plain_quad, &e.icon_atlas_texture,
                                       &e.thumbnail_background, &e.screen_quad, &e.definition.preview_texture,
                                       &e.definition.symbol_preview})
        handles.push_back(h);
    return handles;
}

TEST_F(microprocessor_editor_lifecycle, create_shows_nothing_on_a_new_design_with_the_stored_hotbar)
{
    const c_microprocessor_editor& e = sub_editor;
    EXPECT_EQ(e.view, 0);
    ASSERT_NE(e.interface, nullptr);
    EXPECT_EQ(e.interface->page, 0);
    EXPECT_EQ(std::string(e.definition.name.c_str()), "Microcontroller");
    EXPECT_EQ(std::string(e.definition.description.c_str()), "No description set.");
    EXPECT_EQ(e.definition.width, 2u);
    EXPECT_EQ(e.definition.length, 2u);
    EXPECT_EQ(e.history.size(), 0u);
    EXPECT_EQ(e.history_cursor, 0u);
    EXPECT_EQ(e.clipboard_nodes.size(), 0u);
    EXPECT_EQ(e.clipboard_links.size(), 0u);
    // The main view is already 1 while the current view is 0: this is the view that
    // set_view(main_view) opens later.
    EXPECT_EQ(e.main_view, 1);
    EXPECT_EQ(e.hovered_port.mode, 1);
    EXPECT_EQ(e.link_drag.mode, 1);
    ASSERT_NE(e.multi_place_popup, nullptr);
    ASSERT_NE(e.multi_link_popup, nullptr);
    EXPECT_EQ(std::string(e.multi_place_popup->text.c_str()), "Hold [shift] to place multiple");
    EXPECT_EQ(std::string(e.multi_link_popup->text.c_str()), "Hold [ctrl] to enable multi-linking");

    // "1" is node type 0; "61", "0", "" and "x7" are no node type.
    const c_ui_component_hotbar& hotbar = *e.interface->hotbar;
    ASSERT_EQ(hotbar.slots.size(), c_ui_component_hotbar::slot_count);
    const component_chooser_entry* first = hotbar.slots.get(0)->entry;
    ASSERT_NE(first, nullptr);
    // Compares addresses, so the hotbar entry must point at the catalogue's own element and not at
    // a copy.
    EXPECT_EQ(first->node_type, &microprocessor_node_catalogue_get().data[0]);
    for (uint32_t i = 1; i < c_ui_component_hotbar::slot_count; ++i)
        EXPECT_EQ(hotbar.slots.get(i)->entry, nullptr) << i;
}

TEST_F(microprocessor_editor_lifecycle, release_gives_back_every_texture_target_and_buffer)
{
    uint32_t made = 0;
    for (const c_resource_handle* handle : own_resources(sub_editor))
        made += handle->empty() ? 0 : 1;
    // Without this, an editor that had made no resources would pass the release check below.
    EXPECT_GT(made, 0u);

    sub_editor.release_resources();
    for (const c_resource_handle* handle : own_resources(sub_editor))
        EXPECT_TRUE(handle->empty());
    // The catalogue is reached through a free function and not through the editor, so an icon
    // pointer left set in it would outlast the release.
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    for (uint32_t i = 0; i < catalogue.count; ++i)
        EXPECT_EQ(catalogue.data[i].icon, nullptr) << i;
}

}

namespace
{

// Counts its own deletion, so a test sees the history let go of it.
class counted_action : public c_microprocessor_editor_action
{
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the action.
    explicit counted_action(uint32_t& deleted_in) : deleted(deleted_in) {}
    ~counted_action() override { ++deleted; }
    uint32_t& deleted;
};

TEST_F(microprocessor_editor_lifecycle, clear_design_keeps_the_copied_nodes_and_their_own_links)
{
    c_microprocessor_editor& e = sub_editor;
    e.definition.name = mm_string("Adder");
    e.definition.width = 4;
    e.definition.add_io_node();
    e.definition.resolve_links();
    c_microprocessor_component_base* bridge = e.definition.group.bridges.get(0);
    e.focused_node = node_pick{2, bridge};
    // The picks, the port picks and the selection all point at the same bridge, which the clear
    // removes; one left set would refer to a node no longer in the design.
    e.hovered_node = e.dragged_node = e.focused_node;
    e.hovered_port.kind = 2;
    e.hovered_port.node = bridge;
    e.link_drag = e.hovered_port;
    e.selection.push_back(selection_entry{2, bridge});
    e.box_selecting = 1;
    uint32_t deleted = 0;
    // The history takes over these raw pointers: clear_design has to delete both, which brings the
    // counter to 2.
    e.history.push_back(new counted_action(deleted));
    e.history.push_back(new counted_action(deleted));
    e.history_cursor = 2;
    e.clipboard_nodes.push_back(make_io_bridge(1, 0));
    e.clipboard_nodes.push_back(make_io_bridge(0, 0));
    // Copied node 1 reads copied node 0, and copied node 0 reads node 77 of the design.
    e.clipboard_links.push_back(clipboard_link{1, 0, 0, 0, 0, 0});
    e.clipboard_links.push_back(clipboard_link{0, 0, 77, 0, 0, 1});
    // A second internal link, from copied node 0 to input 1 of copied node 1, placed after the
    // outside one to show that later links survive its removal.
    e.clipboard_links.push_back(clipboard_link{1, 1, 0, 0, 0, 0});

    e.clear_design();
    EXPECT_EQ(std::string(e.definition.name.c_str()), "Microcontroller");
    EXPECT_EQ(e.definition.width, 2u);
    EXPECT_EQ(e.definition.nodes.size(), 0u);
    for (const node_pick* pick : {&e.focused_node, &e.hovered_node, &e.dragged_node})
        EXPECT_EQ(pick->node, nullptr);
    for (const port_pick* pick : {&e.hovered_port, &e.link_drag})
    {
        EXPECT_EQ(pick->node, nullptr);
        EXPECT_EQ(pick->mode, 1);
    }
    EXPECT_EQ(e.selection.size(), 0u);
    EXPECT_EQ(e.box_selecting, 0);
    EXPECT_EQ(deleted, 2u);
    EXPECT_EQ(e.history.size(), 0u);
    EXPECT_EQ(e.history_cursor, 0u);
    ASSERT_EQ(e.clipboard_nodes.size(), 2u);
    ASSERT_EQ(e.clipboard_links.size(), 2u);
    // Three links go in and the middle one, marked outside, is dropped. The remaining inputs are 0
    // and 1 in their old order. Those two numbers would also match if the first link had been
    // dropped instead, so the outside check is needed as well.
    for (const clipboard_link& link : e.clipboard_links)
        EXPECT_EQ(link.outside, 0);
    EXPECT_EQ(e.clipboard_links.get(0).input_index, 0);
    EXPECT_EQ(e.clipboard_links.get(1).input_index, 1);
}

}
