#pragma once
// Where code above the kit hangs its reactions to a character's health: a script on the same
// object that also derives from this. The health looks its hooks up on its object each time, so
// a cloned character brings its hooks along like any other script.
namespace trelm {

class CharacterHealth;

class CharacterHealthHooks {
public:
    // After the death notification has marked the character dead: once per character.
    virtual void onCharacterDeath(CharacterHealth& health) { (void)health; }
    // After a damage step that left health at 0 or below (the death notification has run).
    virtual void onFatalDamage(CharacterHealth& health) { (void)health; }

protected:
    ~CharacterHealthHooks() = default;
};

}
