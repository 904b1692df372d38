// A small skeleton on disk for the skeleton tests: a two-bone JSON file, its atlas and page image, written
// into a fresh temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace vt::testing {

// root at (10, 20); arm 100 along it, turned 90°, stretched 2 along its length. "logo" lasts 1 s.
inline const char* kSkeletonJson = R"({
  "skeleton": {"hash": "fixture", "width": 120, "height": 60},
  "bones": [
    {"name": "root", "x": 10, "y": 20},
    {"name": "arm", "parent": "root", "length": 50, "x": 100, "rotation": 90, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff80"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 32, "height": 16}},
    "arm": {"arm": {"x": 5, "width": 20, "height": 10}}
  }},
  "animations": {
    "logo": {
      "bones": {
        "root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                 "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 40, "y": -20}]},
        "arm": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}]}
      },
      "slots": {"arm": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff000000"}]}}
    },
    "spin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 350}, {"time": 0.5, "angle": 10}]}}}
  }
})";

// "arm" was trimmed by the packer: 16 × 8 of a 20 × 10 picture, 2 in from the left and 1 up from the bottom.
inline const char* kSkeletonAtlas = R"(
skel.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 32, 16
  orig: 32, 16
  offset: 0, 0
  index: -1
arm
  rotate: false
  xy: 32, 0
  size: 16, 8
  orig: 20, 10
  offset: 2, 1
  index: -1
)";

class SkeletonFiles {
public:
    SkeletonFiles() {
        write("skel.json", kSkeletonJson);
        write("skel.atlas", kSkeletonAtlas);
        Image(64, 32, {255, 255, 255, 255}).savePng(path("skel.png"));
    }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }

private:
    TempDir dir_{"vt-skeleton"};
};

}  // namespace vt::testing
