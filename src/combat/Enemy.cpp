/*
 * Shows each hit as floating text, logs it and takes it off health, calling Die at zero or below.
 * The start prepares the text service that TakeDamage shows through.
 */
#include "combat/Enemy.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/floatingtext/FloatingTexts.h"

namespace trelm {

void Enemy::start() { engine().service<FloatingTexts>().Initialize(); }

void Enemy::TakeDamage(int amount) {
    const std::string text = std::to_string(amount);
    engine().service<FloatingTexts>().Show(text, gameObject());
    log().info(gameObject().name() + " was dealt " + text + " damage");
    health -= amount;
    if (health <= 0) Die();
}

void Enemy::Die() { log().info(gameObject().name() + " has died."); }

}
