// The game's shared state: persistent coins, scores and switches, the round in progress, the one-off bonus
// bookkeeping, the house styles and the game-state number; plus the hooks that report screens to the host.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Config {
public:
    static Config* getInstance();
    static void FreeInstance();

    // ---- progress ----
    // Start-up: coins, the switches, the no-game state, the last house style. The host-callback receiver is
    // started right after by the loading scene (InvokeCallback::initInvoke), as data sits below host.
    void loadDate();
    // Round start: the round members back to their starting values, last and best score reloaded.
    void resetGameDate();
    // Round end: saves best and last score and reports them to the host; true on a new best.
    bool saveGameDate();
    // Kept within 0 to kMaxCoins.
    void setCoinCount(int n);
    // The purse's cap, well below the largest value the stored scramble holds (DataHelper::kMaxEncodable):
    // a reward past it is not paid beyond it.
    static constexpr int kMaxCoins = 100000000;
    void setMusicSwitch(bool on);
    void setEffectSwitch(bool on);
    bool getMusicSwitch();
    bool getEffectSwitch();
    // Called by the crane on every release with its step counter; keeps the quick-release bonus.
    void setDropSpeed(int step);
    void setRelive();
    bool getFirstLogin();
    void setFirstLogin();
    bool getFbShareValid();
    bool getTwShareValid();
    void setFbShare();
    void setTwShare();
    bool getFbLikeValid();
    bool getTwLikeValid();
    void setFbLike();
    void setTwLike();
    // How many of ids have not been rewarded in the current 24-hour period; records them. Linear in the
    // ids and the period's list; the period pays at most kMaxFriendsPerPeriod friends (Facebook's cap on
    // a friends list), later ids are neither counted nor recorded.
    int getValidFriendsCount(std::vector<std::string>& ids);
    static constexpr int kMaxFriendsPerPeriod = 5000;
    // The centre height of floor n in a perfectly stacked tower of the current house style.
    float getBoxHeight(int n);
    // The crane's tower height: 102 n up to 9 floors, then 1040 + 119 (n - 10).
    float getBoxsHeight(int n);
    void setUnLockHouse(int type);
    int getHouseLockCoin(int type);
    int getLastHouse();
    void setLastHouse(int type);

    // ---- host hooks ----
    void gamePauseBefore();
    void gamePauseAfter();
    void gamePauseOver();
    // Opens the rating dialog when the host asks for it.
    void gameOverBefore();
    void gameOverAfter();
    void gameOverOver();
    // True when the host will show a native ad; height is a fraction of the visible height.
    bool gameNativeBefore(float height);
    void gameNativeAfter();
    void gameNativeOver();
    void gameShowAdBefore();
    void gameShowAdAfter();
    bool getCanShowVideo();
    void addEventCityShow();
    void addEventCityClick();
    void addEventQuorbelShow();
    void addEventQuorbelClick();
    void addEventCountMax(int n);
    void startLevel(std::string name);
    void finishLevel(std::string name);
    // The share arguments of the game-over dialog (messages 262 and 771), with the stored best score.
    std::string getTwShareText();
    std::string getFbShareText();

    // How the rating dialog is made and added to the main scene; the main scene installs it. Without one,
    // the host's request is ignored.
    void setShowRateDialog(std::function<void()> show);

    // ---- state ----
    bool speedBonus = false;
    int reliveCount = 0;
    int gameState = 0;
    int coinCount = 0;
    int coinRate = 0;
    int score = 0;
    int lastScore = 0;
    int bestScore = 0;
    int speedCountdown = 0;
    int lastDropStep = 0;
    bool videoReliveOn = false;
    bool worldRunsWhenFailed = false;
    int videoRewardsLeft = 0;
    int houseType = 0;

private:
    Config() = default;
    std::string invoke(int code, const std::string& argument);

    std::function<void()> showRateDialog;

    static Config* instance;
};
