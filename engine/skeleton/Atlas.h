// The texture atlas beside a skeleton: libGDX's text format, a page image name with its header lines, then
// the regions packed on that page. Parsing only; the skeleton node loads the page images.
#pragma once

#include <string>
#include <vector>

namespace vt::skeleton {

struct AtlasPage {
    std::string name;  // the image file, relative to the atlas file's folder
    int width = 0, height = 0;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // The packed rectangle in page pixels from the page's top-left corner. width and height are the
    // picture's own; a rotated region occupies height × width on the page, turned 90° counter-clockwise.
    int x = 0, y = 0, width = 0, height = 0;
    bool rotate = false;
    // Whitespace stripped by the packer: the untrimmed size and where the packed part sat in it
    // (from its bottom-left corner).
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
};

class Atlas {
public:
    // False with a message naming the line when the text is not an atlas; the atlas is then empty.
    bool parse(const std::string& text, std::string* error);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    // Null when no region has the name.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace vt::skeleton
