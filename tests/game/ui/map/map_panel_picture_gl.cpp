#include "engine/platform/mm_platform.h"
#include "engine/render/mm_font.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/app/services/c_localisation_table.h"
#include "game/app/services/game_settings.h"
#include "game/data/research_progress.h"
#include "game/ui/map/c_ui_element_map_coordinates.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/ui/map/c_ui_map_research_view_panels.h"
#include "game/ui/map/c_ui_map_tooltip.h"

#include "support/gl/render_fixture.h"
#include "support/judged_picture.h"
#include "support/loaded_definition_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

uint32_t g_map_picture_now_ms = 0;
uint32_t map_picture_clock()
{
    return g_map_picture_now_ms;
}

// The map panel on a 1280 x 720 target with the game's font and every built-in sprite.
class map_panel_picture : public render_fixture
{
protected:
    static constexpr int width = 1280;
    static constexpr int height = 720;

    void SetUp() override
    {
        saved_settings = game_settings_get();
        render_fixture::SetUp();
        if (HasFatalFailure())
            return;
        game_settings_get_game_mode_settings().unlock_all_components = false;
        game_settings_get_game_mode_settings().infinite_money = false;
        localisation_register_builtin_texts(files);
        definitions = std::make_unique<test_loaded_definition_library>();
        definitions->library.link_research_nodes();
        platform.framebuffer_width = width;
        platform.framebuffer_height = height;
        platform.window_width = width;
        platform.window_height = height;
        platform.aspect = float(width) / float(height);
        target = manager.create_target(width, height, 4, 0, "map panel picture");
        font.reset(new mm_font);
        font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        mm_resource_texture* font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        build_ui_sprite_registry(files, ui.ctx);
        ui.init(manager, nullptr, font, font_texture, {}, nullptr);
        ui.fit_to_screen(platform.aspect);
        g_map_picture_now_ms = 1000;
    }

    void TearDown() override
    {
        game_settings_get() = saved_settings;
        if (target != nullptr)
        {
            ui.release_resources();
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
        }
        definitions.reset();
        render_fixture::TearDown();
    }

    void steps(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            g_map_picture_now_ms += 17;
            ui.update(platform);
        }
    }

    // The frame as RGBA rows, top first, over a sea-blue clear colour.
    std::vector<uint8_t> draw()
    {
        manager.create_pending(files);
        manager.flush_and_release(files);
        target->bind_and_clear(mm_color8{40, 80, 110, 255}, false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ui.render(platform);
        std::vector<uint8_t> rows(size_t(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        std::vector<uint8_t> picture(rows.size());
        for (int y = 0; y < height; ++y)
            std::copy_n(&rows[size_t(height - 1 - y) * width * 4], size_t(width) * 4, &picture[size_t(y) * width * 4]);
        for (size_t i = 3; i < picture.size(); i += 4)
            picture[i] = 255;
        return picture;
    }

    research_tree_node* technology(uint32_t id) const
    {
        for (research_tree_node* node : definitions->library.nodes)
            if (node->kind == research_node_kind_technology && node->tech_id == id)
                return node;
        return nullptr;
    }

    game_settings saved_settings;
    std::unique_ptr<test_loaded_definition_library> definitions;
    mm_platform platform;
    mm_ui ui{map_picture_clock};
    mm_shared_data<mm_font> font;
    mm_resource_target* target = nullptr;
};

TEST_F(map_panel_picture, the_research_view_with_a_selection_and_a_tooltip_matches_the_judged_picture)
{
    // A tree part-way through: the first two levels researched, the third available, the
    // rest locked. A few technologies of each state, the selected one's path and unlocks.
    mm_queue_owned<research_tree_node>& nodes = definitions->library.nodes;
    research_tree_node* selected = nullptr;
    for (research_tree_node* node : nodes)
        if (selected == nullptr && node->kind == research_node_kind_technology && node->depth == 2 &&
            node->children.size() >= 3)
            selected = node;
    ASSERT_NE(selected, nullptr);
    std::vector<research_tree_node*> kept{selected, selected->parent, selected->parent->parent};
    for (research_tree_node* child : selected->children)
        if (child->hidden == 0)
            kept.push_back(child);
    uint32_t researched = 0;
    uint32_t available = 0;
    for (research_tree_node* node : nodes)
    {
        node->state = node->depth <= 1 ? research_state_researched
                                       : (node->depth == 2 ? research_state_available : research_state_locked);
        if (node->kind != research_node_kind_technology || node->hidden != 0)
            continue;
        if (node->depth == 0 && researched < 6)
        {
            kept.push_back(node);
            ++researched;
        }
        else if (node->depth == 2 && available < 5)
        {
            kept.push_back(node);
            ++available;
        }
    }
    for (research_tree_node* node : nodes)
        node->hidden = 1;
    for (research_tree_node* node : kept)
        node->hidden = 0;

    auto* panel = static_cast<c_ui_element_map_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_element_map_interface(0.0f, 0.0f, 8.0f / 3.0f, 2.0f)));
    c_ui_map_research_view& view = *panel->research_view;
    view.populate(ui.ctx, definitions->library.nodes);
    panel->set_money_and_research(ui.ctx, 25000, 180);
    panel->coordinates->set_position(-1520.25f, 3410.5f, ui.ctx);
    research_progress running;
    running.node = technology(39);
    running.ticks = running.node->duration / 3;
    view.active_research = &running;
    view.active_panel->node_button->set_node(ui.ctx, running.node);
    c_ui_map_research_view::click_record pick = view.click;
    pick.click_node = selected;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_research, true);

    auto* tooltip = static_cast<c_ui_map_tooltip*>(
        panel->add_leaf_child(ui.ctx, new c_ui_map_tooltip(0.0f, 0.0f, 0.85f, 0.085f, mm_color8{42, 41, 39, 255}, 0)));
    tooltip->point = {0.9f, -1.95f};
    tooltip->set_text(ui.ctx, mm_string("Harbour"), mm_string("Fuel depot"));
    tooltip->show();
    steps(40);
    const std::vector<uint8_t> picture = draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    expect_judged_picture(picture, width, height, "ui/map_research_picture.png");
}

} // namespace
