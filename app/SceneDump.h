// A JSON picture of the running game for scripted runs and bug reports: the game's progress values (with
// the house styles still locked and the mini-game's stored board), the sound switches, the content folders
// searched and the running scene's whole node tree.
#pragma once

#include <string>

namespace vt {
class Node;
}

class SceneDump {
public:
    static std::string toJson(vt::Node* root);
    // False when the file cannot be written.
    static bool write(const std::string& path, vt::Node* root);
};
