#pragma once

// Whether the fluid spawner's and tank's panels also offer the fluids players are not meant
// to start with (crude oil, air, exhaust, steam, saturated slurry). Off unless the settings
// file's "developer_fluid_types" turns it on; the application copies that key here after
// loading the settings. Read on the main thread only.
extern bool water_panel_developer_fluid_types;
