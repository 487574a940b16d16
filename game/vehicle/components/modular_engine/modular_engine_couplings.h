#pragma once

#include <cstdint>

// One coupling of a part kind: the definition entry it binds by type, name and gender.
struct modular_engine_coupling_entry
{
    const char* type;
    const char* name;
    int32_t gender;
};

struct modular_engine_coupling_list
{
    const modular_engine_coupling_entry* entries;
    uint32_t count;
};

// The couplings of a part kind in binding order; empty for kinds without couplings and
// for values outside the kinds.
modular_engine_coupling_list modular_engine_couplings_of(int32_t module_type);
