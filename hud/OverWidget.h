// The result screen of a round: score and best, saving the result, share / leaderboard / video buttons with
// their bonuses, the host's promotion icon, and below either the Facebook connect offer or the friends'
// ranking. Replay starts the next round; Back (close) goes home. A child of the menu layer.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Layer.h"
#include "host/InvokeCallback.h"
#include "hud/DialogFrame.h"

class FBPlayerInfo;
class SmartButton;
class SmartLayer;
class SmartSprite;
namespace vt::ui {
class Layout;
class ListView;
}  // namespace vt::ui

class OverWidget : public vt::LayerColor {
public:
    static OverWidget* create();
    bool init() override;
    ~OverWidget() override;

    // Replaces the connect offer by the friends' ranking and asks for the ranking data.
    void addRank();
    // The Back-key exit to the home page; only the first replay or close acts.
    void close();

    // The path of the promotion picture in the answer to message 8, "" when the answer is not one.
    static std::string promotionPath(const std::string& answer);

    // Children of the dialog.
    static constexpr int kFrameTag = 256;
    static constexpr int kPanelTag = 257;
    static constexpr int kPromotionTag = 258;
    // Children of the friends panel.
    static constexpr int kConnectLightTag = 256;
    static constexpr int kConnectGiftTag = 257;
    static constexpr int kConnectTextTag = 258;
    static constexpr int kConnectTitleTag = 259;
    static constexpr int kPinnedTag = 512;

    static constexpr int kVideoReward = 300;
    static constexpr int kShareReward = 500;

private:
    void addResult();
    void addButtons();
    void addConnectOffer();
    void addPromotion();
    void onReplay();
    // Shared by replay and close: the frame, the panel and the icon leave, the dialog fades, then then.
    void leave(std::function<void()> then);

    void onVideo();
    void onVideoResult(const std::string& payload);
    // The video has given all it can: the Facebook share button takes its place.
    void showFbShare();
    void onTwitterShare();
    void onFbShare();
    void onFbShareResult(const std::string& payload);
    void invite();
    // Fills the list once; a handler that finds the dialog gone does nothing.
    InvokeCallback::RankHandler rankReceiver();
    void fillRank(std::map<int, FBPlayerInfo*>* rank);
    // One ranking item of size 93 × 144; the pinned copy of the player's item has no medal crown.
    vt::ui::Layout* makeItem(FBPlayerInfo* entry, int index, bool pinned);

    bool closing = false;
    bool rankFilled = false;
    SmartLayer* frame = nullptr;  // children; the dialog keeps them
    SmartLayer* panel = nullptr;
    SmartButton* videoButton = nullptr;
    SmartButton* fbShareButton = nullptr;
    SmartSprite* bonusTag = nullptr;    // under the video / Facebook share place; null once removed
    SmartSprite* twitterTag = nullptr;  // null when the Twitter bonus is not due or was paid
    vt::ui::ListView* list = nullptr;
    vt::Node* loading[4] = {};  // the loading picture and its three dots; null once removed
    DialogFrame::Life life = DialogFrame::makeLife();
};
