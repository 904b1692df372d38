// Scripts of timed commands (--script).
#include "app/ScriptRunner.h"
#include "fuzz/FuzzSetup.h"

// Feeds the input to the script parser and ignores the result; no command is played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptRunner script;
    std::string error;
    script.parse(fuzz::text(data, size), "fuzz.txt", error);
    return 0;
}
