// DataHelper's reading of stored values: Base64, the decimal integer inside and the scramble's check.
#include <cstdlib>

#include "data/UsualHelper.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    DataHelper* helper = DataHelper::getInstance();
    const std::string input = fuzz::text(data, size);

    // Any bytes survive the round trip.
    if (helper->Base64ParseData(helper->Base64SaveData(data, static_cast<unsigned>(size))) != input)
        std::abort();

    const std::string decoded = helper->Base64ParseData(input);
    const int scrambled = UsualHelper::parseInt(decoded);
    const int value = helper->getEncodeNum(scrambled);
    if (value != -1 && helper->setEncodeNum(value) != scrambled) std::abort();

    // The same text as a stored entry, read the way the game reads it.
    vt::KeyValueStore::getInstance()->setStringForKey("Zuzez7", input);
    const int stored = helper->getIntByKey(7, 5);
    if (stored < 0) std::abort();
    return 0;
}
