#pragma once
// Single-instance base for a script whose one object survives scene loads: finds or creates the
// instance, removes duplicates when they wake, and logs what it does. Its "static" state (the
// instance, the quitting guard, the accessor's lock) is held per engine.
#include <mutex>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Script.h"

namespace trelm {

template <class T>
class Singleton : public Script<T> {
public:
    // The one instance of T in `engine`, created on an object of its own when none exists;
    // nullptr when the application is quitting.
    static T* Instance(Engine& engine);

    static inline PerEngine<Ref<T>> _instance;
    static inline PerEngine<bool> applicationIsQuitting;

    void awake() override;
    // Runs once, on the instance that wins.
    virtual void Init();

protected:
    Singleton() = default;

private:
    static inline PerEngine<std::mutex> _lock;
};

template <class T>
T* Singleton<T>::Instance(Engine& engine) {
    const std::string type = T::staticTypeInfo().name();
    Log& log = engine.log();
    if (applicationIsQuitting(engine)) {
        log.warning("[Singleton] Instance '" + type +
                    "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock(engine));
    Ref<T>& instance = _instance(engine);
    if (!instance) {
        T* found = engine.findObjectOfType<T>();
        instance = Ref<T>(found);
        if (engine.findObjectsOfType<T>().size() > 1) {
            log.error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                      "Reopening the scene might fix it.");
            return instance.get();
        }
        if (!found) {
            GameObject& object = engine.createObject("(singleton) " + type);
            T& made = object.template addComponent<T>();
            instance = Ref<T>(made);
            engine.dontDestroyOnLoad(object);
            log.info("[Singleton] An instance of " + type + " is needed in the scene, so '" + object.name() +
                     "' was created to survive scene loads.");
        } else {
            log.info("[Singleton] Using instance already created: " + found->gameObject().name());
        }
    }
    return instance.get();
}

template <class T>
void Singleton<T>::awake() {
    GameObject& self = this->gameObject();
    Engine& engine = this->engine();
    Log& log = engine.log();
    Ref<T>& instance = _instance(engine);
    log.info("[Singleton] Wake-up handling called on " + self.name());
    if (!instance) {
        instance = Ref<T>(static_cast<T*>(this));
        log.info("[Singleton] _instance == null: " + instance->gameObject().name());
        Init();
    } else if (instance.get() != this) {
        log.info("[Singleton] _instance != this: " + instance->gameObject().name());
        engine.destroy(self);
    } else {
        Init();
    }
    engine.dontDestroyOnLoad(self);
}

template <class T>
void Singleton<T>::Init() {
    this->log().info("[Singleton] Init Called of: " + this->gameObject().name());
}

}
