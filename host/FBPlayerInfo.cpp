// Friends-ranking entries.
#include "host/FBPlayerInfo.h"

#include "bridge/HostCodes.h"
#include "bridge/QuorBridge.h"
#include "data/UsualHelper.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Label.h"
#include "host/ProfilePicture.h"

namespace {

// An action on the label itself, so a label that goes away takes the pending text with it.
void setTextLater(vt::Label* label, std::string text) {
    label->runAction(vt::Sequence::create(vt::DelayTime::create(0.1f),
                                          vt::CallFunc::create([label, text] { label->setString(text); })));
}

}  // namespace

std::string FBPlayerInfo::getShowName(const std::string& name) {
    if (name.size() < 8) return name;
    // The cut counts bytes, not characters: four 3-byte characters make 12 bytes, and the limit of
    // 10 falls back to 9, leaving three characters and "..".
    return UsualHelper::utf8Prefix(name, 10) + "..";
}

void FBPlayerInfo::showImgView(vt::ui::ImageView* view) {
    if (!view) return;
    // The path is asked for on each call, not kept; InvokeCallback::readRank requested the
    // download when it read the id.
    ProfilePicture::show(view, QuorBridge::getInstance()->invokeQuor(HostMsg::kFbPicturePath, id));
}

void FBPlayerInfo::showMsg(vt::Label* nameLabel, vt::Label* scoreLabel) {
    // The text is copied now, so this entry may be deleted before the delay ends.
    if (nameLabel) setTextLater(nameLabel, getShowName(name));
    if (scoreLabel) setTextLater(scoreLabel, UsualHelper::parseString(score));
}
