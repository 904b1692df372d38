#include "compat.h"

#include <stdlib.h>
#include <unistd.h>

// Entropy from the browser's crypto source, as the desktop's libc draws it from the kernel.
uint32_t arc4random(void) {
    uint32_t value = 0;
    if (getentropy(&value, sizeof value) != 0) value = (uint32_t)rand();
    return value;
}
