#include "host/ProfilePicture.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"

namespace ProfilePicture {

float scaleFor(float viewWidth, float viewScale, float textureWidth) {
    if (!(textureWidth > 0) || !(viewWidth > 0) || !std::isfinite(viewWidth * viewScale / textureWidth))
        return 0;
    return viewWidth / textureWidth * viewScale;
}

void show(vt::ui::ImageView* view, const std::string& path) {
    if (!view || path.empty()) return;
    // Through the cache first: a picture the view fails to load would leave it empty, not on its placeholder.
    vt::Texture2D* texture = vt::TextureCache::getInstance()->addImage(path);
    if (!texture) return;
    const float scale =
        scaleFor(view->getContentSize().width, view->getScale(), texture->getContentSize().width);
    if (scale <= 0) return;
    if (!view->loadTexture(path)) return;
    view->setScale(scale);
}

}  // namespace ProfilePicture
