/*
 * Keeps the score state in fields and mirrors part of it in the settings store. Volume and restart
 * pass through the store on each call, while the best total and the coins are loaded in Init and
 * written together by Save.
 */
#include "state/GameManager1.h"

#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

void GameManager1::declare(Declare<GameManager1>& d) {
    d.field("_Volume", &GameManager1::_Volume);
    d.field("_Restart", &GameManager1::_Restart);
    d.field("_Points", &GameManager1::_Points);
    d.field("_TotalPoints", &GameManager1::_TotalPoints);
    d.field("_Coins", &GameManager1::_Coins);
}

float GameManager1::Volume() {
    _Volume = engine().service<StoreService>().store().getFloat(keys::SoundVolume);
    return _Volume;
}

void GameManager1::setVolume(float v) {
    _Volume = v;
    engine().service<StoreService>().store().setFloat(keys::SoundVolume, v);
}

float GameManager1::Restart() {
    _Restart = engine().service<StoreService>().store().getFloat(keys::Restart);
    return _Restart;
}

void GameManager1::setRestart(float v) {
    _Restart = v;
    engine().service<StoreService>().store().setFloat(keys::Restart, v);
}

void GameManager1::setPoints(int v) {
    _Points = v;
    // With a best of 50, setting 30 leaves the store alone; setting 70 raises the best and saves
    // it.
    if (_Points > _TotalPoints) {
        _TotalPoints = _Points;
        Save();
    }
}

void GameManager1::setCoins(int v) {
    _Coins = v;
    Save();
}

void GameManager1::Init() {
    Singleton<GameManager1>::Init();
    // Must come before any setter that saves: Save writes both numbers, so a total or coin count
    // not yet loaded would replace the stored one with 0.
    Load();
}

void GameManager1::Save() {
    auto& store = engine().service<StoreService>().store();
    store.setInt(keys::ScoreCoins, _Coins);
    store.setInt(keys::Points, _TotalPoints);
}

void GameManager1::Load() {
    auto& store = engine().service<StoreService>().store();
    // Absent, each keeps what it holds, so these two have no value of their own.
    _TotalPoints = store.getInt(keys::Points.name, _TotalPoints);
    _Coins = store.getInt(keys::ScoreCoins.name, _Coins);
}

}
