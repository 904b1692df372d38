// The program's version: a replay says which one recorded it, and another version does not play it
// unless asked (its game may differ). Raise it with every release whose play differs.
#pragma once

inline constexpr const char* kGameVersion = "1.0.0";
