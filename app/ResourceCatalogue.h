// The resource catalogue: six fixed tables of file names, 187 in all, numbered 0–186 in table order.
// The loading scene walks them and the main scene drops the large backgrounds from the texture cache.
#pragma once

#include <array>

namespace ResourceCatalogue {

// 0–136: relative to "images/", which the sprite classes put in front.
extern const std::array<const char*, 137> imageNames;

// 137–163: full paths of large backgrounds, loaded when first used, not preloaded.
extern const std::array<const char*, 27> pathImageNames;

// 164: the background music.
inline constexpr const char* musicName = "music/music_bg.mp3";

// 165–180: the sound effects.
extern const std::array<const char*, 16> effectNames;

// 181–183: the rewind effect's images, cached under their full paths.
extern const std::array<const char*, 3> tvImageNames;

// 184–186: the rewind effect's sounds.
extern const std::array<const char*, 3> tvSoundNames;

}  // namespace ResourceCatalogue
