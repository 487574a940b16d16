#pragma once

// The product as the crash report, the support links and the loading screen name it.
constexpr const char* product_name = "Tidehollow";
constexpr const char* product_version = "v1.8.5";
