// One entry of the Facebook friends ranking, and how its picture and texts go on screen.
#pragma once

#include <string>

class FBPlayerInfo {
public:
    // The name label's text: the whole name when shorter than 8 bytes, otherwise at most its first 10 bytes,
    // cut back to a whole UTF-8 character, followed by "..".
    static std::string getShowName(const std::string& name);

    bool isMe = false;
    int score = 0;
    std::string id;
    std::string name;
};
