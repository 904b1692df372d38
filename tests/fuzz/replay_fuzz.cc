// Replay files (--replay): read whole, every record checked; damage is an error with its offset.
#include "app/ReplayFile.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayFile file;
    std::string error;
    if (file.parse(fuzz::text(data, size), error)) {
        // What reads is something the writer can write again, and reads the same.
        std::string again = ReplayFile::formatHeader(file);
        for (const ReplayEvent& e : file.events) again += ReplayFile::formatEvent(e);
        ReplayFile second;
        if (!second.parse(again, error) || second.events.size() != file.events.size() ||
            second.store != file.store)
            __builtin_trap();
        (void)file.frames();
    } else if (error.rfind("offset ", 0) != 0) {
        __builtin_trap();
    }
    return 0;
}
