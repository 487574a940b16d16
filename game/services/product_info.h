#pragma once

// The product as the crash report, the support links and the loading screen name it.
constexpr const char* product_name = "Tidehollow";
constexpr const char* product_version = "v1.8.5";
// What the version label shows after the version: the word size of this build.
constexpr const char* product_version_label_suffix = " 64Bit";
