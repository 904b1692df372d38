// Friends-ranking entries.
#include "host/FBPlayerInfo.h"

#include "data/UsualHelper.h"

std::string FBPlayerInfo::getShowName(const std::string& name) {
    if (name.size() < 8) return name;
    return UsualHelper::utf8Prefix(name, 10) + "..";
}
