#pragma once
// What steers or fires an enemy (a kit's driver, walker or gunner), as the game sees it: one
// switch to hold it still, so the game holds any of them without knowing which it is.
namespace trelm {

class EnemyBrain {
public:
    virtual ~EnemyBrain() = default;
    // Held, it stops steering and firing and leaves its body standing; released, it goes on.
    virtual void holdStill(bool held) = 0;
};

}
