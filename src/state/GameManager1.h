#pragma once
// The score and coin store: points, best total and its own coin count (the last two saved), plus
// the volume and restart settings read from and written to the store on every access.
#include "state/Singleton.h"

namespace trelm {

class GameManager1 : public Singleton<GameManager1> {
public:
    static constexpr const char* kTypeName = "GameManager1";
    static void declare(Declare<GameManager1>& d);

    // Sound volume: each read goes to the store ("SoundVolume", 1.0 when absent).
    float Volume();
    void setVolume(float v);
    // The "Restart" setting: each read goes to the store (1.0 when absent).
    float Restart();
    void setRestart(float v);
    int Points() const { return _Points; }
    // Sets the points; a new best total is saved.
    void setPoints(int v);
    int TotalPoints() const { return _TotalPoints; }
    int Coins() const { return _Coins; }
    // Sets the coin count and saves.
    void setCoins(int v);

    void Init() override;

    float _Volume = 0;
    float _Restart = 0;

private:
    void Save();
    void Load();

    int _Points = 0;
    int _TotalPoints = 0;
    int _Coins = 0;
};

}
