// The promotion answer (message 8): {"icons":[path,…]}, read for the first picture's path.
#include <cstdlib>

#include "fuzz/FuzzSetup.h"
#include "hud/OverWidget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer = fuzz::text(data, size);
    const std::string path = OverWidget::promotionPath(answer);
    // A path is a piece of the answer, never more than it.
    if (path.size() > answer.size()) std::abort();
    return 0;
}
