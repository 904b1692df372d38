// The game's receiver of host callbacks: one-shot handlers for the outcomes screens wait for (loading,
// rewarded video, share, login), the Facebook friends ranking, and the rewards that arrive by callback.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

class FBPlayerInfo;
namespace vt::ui {
class ImageView;
}  // namespace vt::ui

class InvokeCallback {
public:
    using ResultHandler = std::function<void(std::string)>;
    using RankHandler = std::function<void(std::map<int, FBPlayerInfo*>*)>;
    using UsingCoinsFunc = std::function<bool(int amount, bool show)>;

    static InvokeCallback* getInstance();
    static void FreeInstance();

    // Installs the callback handler on the bridge and asks for the ranking early when logged in.
    void initInvoke();
    // Types 1, 514 and 771 share one slot, which answers only the type that filled it last; 768 has its
    // own; other types are ignored.
    void setTypeInvoke(int type, ResultHandler handler);
    // The dispatcher; always answers "".
    std::string callInvoke(int type, std::string payload);
    // Asks the host for the ranking, or answers at once from the current one while a request is pending.
    void getRank(RankHandler receiver);
    void setRankInvoke(RankHandler receiver);
    static void downHeadImg(std::string id);
    // The player's own picture path, "" when unknown.
    static std::string getUserHead();
    // Shows the picture file in the view at the width the view has now. The placeholder stays when the path
    // is empty or the picture does not load or has no width.
    static void setUserImage(vt::ui::ImageView* view, std::string path);

    // The scale that gives a picture textureWidth wide the width a view shows now; 0 (keep the placeholder)
    // when the picture has no width or the view none to give.
    static float getImageScale(float viewWidth, float viewScale, float textureWidth);

    // How coins are paid (the main scene's cb_usingCoins: a negative amount is a gain). Without one, the
    // coins go straight into Config so that no reward is lost.
    void setUsingCoinsFunc(UsingCoinsFunc func);

    // The ranking in the host's order; owned here. Entries beyond kMaxRankEntries are dropped.
    std::map<int, FBPlayerInfo*>* getRankMap() const { return rankMap; }
    // Facebook caps friend lists at 5000; a longer payload is a host fault that must not flood the game.
    static constexpr int kMaxRankEntries = 5000;

private:
    InvokeCallback();
    ~InvokeCallback();
    void clearRank();
    void readRank(const std::string& payload);
    void usingCoins(int amount);

    bool rankPending = false;
    ResultHandler resultHandler;
    int resultType = 0;  // the callback type resultHandler waits for
    ResultHandler loginHandler;
    RankHandler rankHandler;
    std::map<int, FBPlayerInfo*>* rankMap = nullptr;
    UsingCoinsFunc usingCoinsFunc;

    static InvokeCallback* instance;
};
