// libGDX text atlas reader. A blank line ends a page; the next line names the next page image. Lines with a
// colon are "key: value" fields of the page (before its first region) or of the current region.
#include "engine/skeleton/Atlas.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace vt::skeleton {
namespace {

// Reads atlas text into pages and regions in one pass, then checks and completes the regions.
// Atlas::parse walks the lines with two flags: expectPage makes the next non-blank line a page
// name, and inRegion decides whether a field belongs to the newest region or to the page. trim
// cleans each piece and parseInts reads the number lists. hasOriginal grows in step with regions_,
// one flag per region, and the final loop relies on matching indices.
std::string trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// "2, 2" → {2, 2}; false when a part is not a whole number.
bool parseInts(const std::string& value, std::vector<int>& out) {
    out.clear();
    std::stringstream parts(value);
    std::string part;
    while (std::getline(parts, part, ',')) {
        std::string t = trim(part);
        // An empty part, as in "2,,3", fails the whole list rather than counting as zero.
        if (t.empty()) return false;
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(t.c_str(), &end, 10);
        // Trailing text such as "12px" leaves end before the terminator, and errno catches values
        // too large for long. The range limit makes the cast to int lossless.
        if (*end != '\0' || errno != 0 || n < -1000000 || n > 1000000) return false;
        out.push_back(static_cast<int>(n));
    }
    return !out.empty();
}

}  // namespace

// A linear search in file order, so the first of several regions with one name wins. The pointer
// refers into regions_ and does not survive another parse.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : regions_)
        if (region.name == name) return &region;
    return nullptr;
}

bool Atlas::parse(const std::string& text, std::string* error) {
    pages_.clear();
    regions_.clear();
    // Empties both lists, so a failed parse never leaves a half-read atlas. error may be null.
    auto fail = [&](int line, const std::string& what) {
        pages_.clear();
        regions_.clear();
        if (error) *error = "line " + std::to_string(line) + ": " + what;
        return false;
    };

    std::stringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    bool expectPage = true;
    bool inRegion = false;
    // Regions that gave no orig/offset take their packed size; decided when the region is complete.
    std::vector<bool> hasOriginal;
    std::vector<int> numbers;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        // Repeated or leading blank lines merely set the same flags again.
        if (line.empty()) {
            expectPage = true;
            inRegion = false;
            continue;
        }
        // Tested before the colon search, so an image name that contains a colon is still taken as
        // a name.
        if (expectPage) {
            pages_.push_back({line, 0, 0});
            expectPage = false;
            inRegion = false;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            AtlasRegion region;
            region.name = line;
            // The newest page's index. At least one page exists here, because expectPage starts
            // true and the first non-blank line becomes a page.
            region.page = static_cast<int>(pages_.size()) - 1;
            regions_.push_back(region);
            hasOriginal.push_back(false);
            inRegion = true;
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        // The same key means different things by state: "size" here is the page's, while after a
        // region name it is the packed picture's.
        if (!inRegion) {
            if (key == "size") {
                // The count is tested before the elements are read, so a short list fails without
                // indexing past its end.
                if (!parseInts(value, numbers) || numbers.size() != 2 || numbers[0] <= 0 || numbers[1] <= 0)
                    return fail(lineNumber, "bad page size \"" + value + "\"");
                pages_.back().width = numbers[0];
                pages_.back().height = numbers[1];
            }
            // format, filter, repeat, pma, scale: the renderer decides those for itself.
            continue;
        }
        AtlasRegion& region = regions_.back();
        if (key == "rotate") {
            // Only an unrotated picture or a quarter turn can be stored in the flag; another
            // angle, such as 180, is refused.
            if (value == "true" || value == "90")
                region.rotate = true;
            else if (value == "false" || value == "0")
                region.rotate = false;
            else
                return fail(lineNumber, "unsupported rotate \"" + value + "\"");
            continue;
        }
        // Unknown keys are skipped before parseInts, so their values need not be numbers.
        if (key != "xy" && key != "size" && key != "orig" && key != "offset" && key != "index" &&
            key != "bounds" && key != "offsets")
            continue;  // split, pad and the like only matter to nine-slice pictures
        if (!parseInts(value, numbers)) return fail(lineNumber, "bad " + key + " \"" + value + "\"");
        // "index: -1" needs one number, "xy: 2, 2" two and "bounds: 2, 2, 30, 40" four.
        size_t want = (key == "index") ? 1 : (key == "bounds" || key == "offsets") ? 4 : 2;
        if (numbers.size() != want) return fail(lineNumber, "bad " + key + " \"" + value + "\"");
        if (key == "xy") {
            region.x = numbers[0], region.y = numbers[1];
        } else if (key == "size") {
            region.width = numbers[0], region.height = numbers[1];
        } else if (key == "bounds") {
            // Combines xy and size: "2, 2, 30, 40" places a 30 by 40 picture at (2, 2).
            region.x = numbers[0], region.y = numbers[1], region.width = numbers[2],
            region.height = numbers[3];
        } else if (key == "orig") {
            region.originalWidth = numbers[0], region.originalHeight = numbers[1];
            hasOriginal.back() = true;
        } else if (key == "offset") {
            // Does not set hasOriginal: an offset alone still leaves the original size to be taken
            // from the packed one.
            region.offsetX = numbers[0], region.offsetY = numbers[1];
        } else if (key == "offsets") {
            region.offsetX = numbers[0], region.offsetY = numbers[1];
            region.originalWidth = numbers[2], region.originalHeight = numbers[3];
            hasOriginal.back() = true;
        } else {
            region.index = numbers[0];
        }
    }
    if (pages_.empty()) return fail(lineNumber, "no page in the atlas");
    // Done after the whole text because a region's fields may come in any order. A region of 30 by
    // 40 without orig gets an original size of 30 by 40.
    for (size_t i = 0; i < regions_.size(); ++i) {
        AtlasRegion& region = regions_[i];
        if (region.width < 0 || region.height < 0) return fail(lineNumber, "negative size of " + region.name);
        if (!hasOriginal[i]) region.originalWidth = region.width, region.originalHeight = region.height;
    }
    return true;
}

}  // namespace vt::skeleton
