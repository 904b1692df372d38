/*
 * Turns decoded pixels into a drawable texture: every way in ends in the initWithImage that
 * premultiplies, records size and opacity and drops the backend's handle, so the next draw uploads
 * afresh. A path, once set, is what lets pixels be released and decoded again.
 */
#include "engine/render/Texture2D.h"

#include <new>

namespace vt {

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::createWithImage(Image image) {
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (texture && texture->initWithImage(std::move(image))) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

bool Texture2D::initWithImage(Image image) {
    if (image.empty()) return false;
    image.premultiplyAlpha();
    width_ = image.width(), height_ = image.height();
    const std::vector<uint8_t>& pixels = image.pixels();
    opaque_ = true;
    // Alpha is byte 3 of each four; the scan ends at the first that is not 255.
    for (size_t i = 3; i < pixels.size() && opaque_; i += 4) opaque_ = pixels[i] == 255;
    image_ = std::move(image);
    handle_.reset();
    return true;
}

bool Texture2D::initWithFile(const std::string& path) {
    Image image;
    if (!image.loadFile(path)) return false;
    return initWithFile(path, std::move(image));
}

bool Texture2D::initWithFile(const std::string& path, Image decoded) {
    path_ = path;
    return initWithImage(std::move(decoded));
}

void Texture2D::releasePixels() {
    if (!path_.empty()) image_ = Image();
}

Image Texture2D::takePixelsForUpload() const {
    if (!image_.empty()) return image_;
    Image image;
    // A file whose size has changed counts as a failure, as layout already used the old one.
    if (path_.empty() || !image.loadFile(path_) || image.width() != width_ || image.height() != height_)
        return Image();
    image.premultiplyAlpha();
    return image;
}

}  // namespace vt
