// A profile picture file shown in an image view at the width the view has now: the player's own and the
// friends' (the callback receiver and the ranking entries both put theirs on screen this way).
#pragma once

#include <string>

namespace vt::ui {
class ImageView;
}  // namespace vt::ui

namespace ProfilePicture {
// The placeholder stays when the path is empty or the picture does not load or has no width.
void show(vt::ui::ImageView* view, const std::string& path);
// The scale that gives a picture textureWidth wide the width a view shows now; 0 (keep the placeholder)
// when the picture has no width or the view none to give.
float scaleFor(float viewWidth, float viewScale, float textureWidth);
}  // namespace ProfilePicture
