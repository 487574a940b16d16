#pragma once

class c_map_render_data;
class c_resource_manager_deferred;
class c_scene;
class mm_font;

// The HUD's service to a game state. The HUD sits above the session and implements it; a
// game state without one draws no map.
class c_game_state_hud
{
public:
    virtual ~c_game_state_hud() = default;

    // Draws the world's map as the data's camera and colours frame it.
    virtual void render_map(c_scene& scene, c_map_render_data& data, const mm_font& font,
                            c_resource_manager_deferred& requests) = 0;
};
