// One entry of the Facebook friends ranking, and how its picture and texts go on screen.
#pragma once

#include <string>

namespace vt {
class Label;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace vt

class FBPlayerInfo {
public:
    // Asks the host for this friend's picture (778) and shows it in view; null views are skipped.
    void showImgView(vt::ui::ImageView* view);
    // After 0.1 s, the name label shows getShowName(name) and the score label the score; null labels are
    // skipped.
    void showMsg(vt::Label* nameLabel, vt::Label* scoreLabel);

    // The name label's text: the whole name when shorter than 8 bytes, otherwise at most its first 10 bytes,
    // cut back to a whole UTF-8 character, followed by "..".
    static std::string getShowName(const std::string& name);

    bool isMe = false;
    int score = 0;
    std::string id;
    std::string name;
};
