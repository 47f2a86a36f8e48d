#pragma once
// Who hears back from an ad: the screen that asked for a rewarded video gets its reward; an
// interstitial's asker is told when it closes.
// Face: the daily reward hears back from its video.
enum class RewardType : int { None = -1, COINS = 0, GEMS = 1, OPEN_CHEST = 2 };

class IAdListner {
public:
    virtual ~IAdListner() = default;
    virtual void onAdClosed(RewardType _rewardType, int _videoRewardValue) = 0;
};

class InterstialAdListner {
public:
    virtual ~InterstialAdListner() = default;
    virtual void onAdClosed(bool isWon) = 0;
};
