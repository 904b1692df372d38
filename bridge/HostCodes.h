// The channel to the app's Java half: the codes of the messages the game sends and of the callbacks
// the host delivers. The numbers are the host's; every sender and receiver uses these names.
#pragma once

namespace HostMsg {
inline constexpr int kLoadingDone = 1;     // "" ; the main scene follows callback 1
inline constexpr int kNativeAd = 2;        // banner layout JSON, when the continue dialog opens
inline constexpr int kHomeShown = 3;       // the home page is built / the mini-game is left
inline constexpr int kPlayShown = 4;       // the play page is shown / the mini-game opens
inline constexpr int kLocation = 6;        // a screen location key; may answer "QSTypeRate" / "QSTypeNative"
inline constexpr int kPromotion = 8;       // "1"; answers {"icons":[path,…]}
inline constexpr int kPromotionClick = 9;  // "0"
inline constexpr int kBack = 10;           // the Back key nobody else took
inline constexpr int kScoreBoard = 256;    // "PRODUCT_KEY_SCORE"; answers the board id
inline constexpr int kSubmitScore = 257;   // {"category":…,"score":…}
inline constexpr int kShowBoard = 260;     // the board id
inline constexpr int kRate = 261;          // the rating dialog's rate choice
inline constexpr int kTwitterShare = 262;  // {"text":…,"imgPath":…}
inline constexpr int kFacebookLike = 263;
inline constexpr int kTwitterLike = 264;
inline constexpr int kAnalytics = 276;   // an event name
inline constexpr int kLevel = 297;       // {"level":…,"status":…}
inline constexpr int kVideoReady = 512;  // answers "true" when a rewarded video can be shown
inline constexpr int kVideoAfter = 513;  // right after every kVideoPlay
inline constexpr int kVideoPlay = 514;   // the outcome comes as callback 514
inline constexpr int kFbLogin = 768;     // the outcome comes as callback 768
inline constexpr int kGuestPlay = 769;
inline constexpr int kFbLoggedIn = 770;      // answers "true" when logged in
inline constexpr int kFbShare = 771;         // the outcome comes as callback 771
inline constexpr int kFbInvite = 772;        // the invited ids come as callback 772
inline constexpr int kFbProfile = 773;       // answers {"uid":…}
inline constexpr int kFbScores = 774;        // the ranking comes as callback 774
inline constexpr int kFbSubmitScore = 775;   // the best score in decimal
inline constexpr int kFbFetchPicture = 777;  // a user id
inline constexpr int kFbPicturePath = 778;   // a user id; answers a local picture path
}  // namespace HostMsg

namespace HostCallback {
inline constexpr int kLoadingDone = 1;  // any payload
inline constexpr int kVideo = 514;      // "true" when the video was watched to the end
inline constexpr int kFbLogin = 768;    // "true" on success
inline constexpr int kFbShare = 771;    // "true" when shared
inline constexpr int kFbInvite = 772;   // invited ids separated by ","
inline constexpr int kFbScores = 774;   // the friends ranking, a JSON array
}  // namespace HostCallback
