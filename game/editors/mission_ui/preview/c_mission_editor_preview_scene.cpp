#include "game/editors/mission_ui/preview/c_mission_editor_preview_scene.h"

c_mission_editor_preview_scene::~c_mission_editor_preview_scene()
{
    // The vehicles' bodies point into the physics world: they go before it does.
    static_vehicles.clear();
    placed_vehicles.clear();
}
