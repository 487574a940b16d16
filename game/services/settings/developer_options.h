#pragma once

// Switches of the settings file for developers of vehicles and content, copied here by the
// application after "save.xml" is loaded so that code far from the settings can read them.
// Read and written on the main thread only.
struct developer_options
{
    // The fluid spawner's and tank's panels also offer the fluids players do not start with
    // (crude oil, air, exhaust, steam, saturated slurry). Off by default.
    bool fluid_types = false;
};

developer_options& developer_options_get();
