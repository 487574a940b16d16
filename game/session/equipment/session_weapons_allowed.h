#pragma once

class c_scene;

// Hand weapons act only without a ceasefire in a world whose weapons content is active.
bool session_weapons_allowed(const c_scene& world);
