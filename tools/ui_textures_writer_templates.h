#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Workshop preview templates that uploads stamp onto their pictures: 512 x 512, clear
// except a banner in the top-right corner, in the accent colour with a soft edge, carrying a
// white pictogram of the kind: template_env (a leaf), template_mission (a flag),
// template_mission_env (a flag over a leaf), template_vehicle (a boat beside a car),
// template_controller (a chip) and template_language (a speech bubble).
//
// False for any other name; else the RGBA pixels, rows top first.
bool ui_textures_draw_workshop_template(const std::string& name, std::vector<uint8_t>& rgba, uint32_t& width,
                                        uint32_t& height);
bool ui_textures_is_workshop_template(const std::string& name);
// Draws the template and writes it as an 8-bit RGBA PNG (colour type 6, never a palette),
// beside the output first and renamed over it; false, with a message, when it cannot.
bool ui_textures_write_workshop_template(const std::string& name, const std::string& output);
