// What the page's C library lacks and the game's sources call.
#pragma once
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
uint32_t arc4random(void);
#ifdef __cplusplus
}
#endif
