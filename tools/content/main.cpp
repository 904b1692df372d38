// The content generator's command line: "--out DIR" builds the content tree, "--contact-sheet FILE.png"
// draws every image on one sheet for review ("--filter A,B,!C" picks paths containing A or B but not C,
// "--scale S" sizes it),
// "--preview FILE.png" shows the pictures in place (towers, home page, a game), "--icon SIZE FILE.png" draws
// the app icon at SIZE x SIZE (the web app's manifest names 192 and 512).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ContentGenerator.h"

int main(int argc, char** argv) {
    std::string out, sheet, filter, preview;
    std::vector<std::pair<int, std::string>> icons;
    double scale = 0.5;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue)
            out = argv[++i];
        else if (a == "--contact-sheet" && hasValue)
            sheet = argv[++i];
        else if (a == "--preview" && hasValue)
            preview = argv[++i];
        else if (a == "--filter" && hasValue)
            filter = argv[++i];
        else if (a == "--scale" && hasValue)
            scale = std::atof(argv[++i]);
        else if (a == "--icon" && i + 2 < argc && std::atoi(argv[i + 1]) > 0) {
            icons.emplace_back(std::atoi(argv[i + 1]), argv[i + 2]);
            i += 2;
        } else {
            std::fprintf(stderr,
                         "usage: content --out DIR\n"
                         "       content --contact-sheet FILE.png [--filter TEXT] [--scale S]\n"
                         "       content --preview FILE.png\n"
                         "       content --icon SIZE FILE.png\n");
            return 2;
        }
    }
    if (out.empty() && sheet.empty() && preview.empty() && icons.empty()) {
        std::fprintf(stderr, "content: nothing to do (give --out DIR or --contact-sheet FILE.png)\n");
        return 2;
    }
    content::ContentGenerator generator;
    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    bool ok = true;
    if (!out.empty()) ok = generator.generate(out, threads) && ok;
    if (!sheet.empty() && scale > 0) ok = generator.contactSheet(sheet, filter, scale) && ok;
    if (!preview.empty()) ok = generator.scenePreview(preview) && ok;
    for (const auto& [side, file] : icons) ok = generator.writeScaled("Vantorra.png", side, side, file) && ok;
    return ok ? 0 : 1;
}
