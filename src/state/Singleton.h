#pragma once
// Single-instance base for a script whose one object survives scene loads: finds or creates the
// instance, removes duplicates when they wake, and logs what it does.
#include <mutex>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"

namespace trelm {

template <class T>
class Singleton : public Script<T> {
public:
    // The one instance of T, created on an object of its own when none exists; nullptr when the
    // application is quitting.
    static T* Instance();

    static inline Ref<T> _instance;
    static inline bool applicationIsQuitting = false;

    void awake() override;
    // Runs once, on the instance that wins.
    virtual void Init();

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;

private:
    static inline std::mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
    const std::string type = T::staticTypeInfo().name();
    if (applicationIsQuitting) {
        Log::warning("[Singleton] Instance '" + type +
                     "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
        Engine* engine = Engine::current();
        if (!engine) return nullptr;
        T* found = engine->findObjectOfType<T>();
        _instance = Ref<T>(found);
        if (engine->findObjectsOfType<T>().size() > 1) {
            Log::error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                       "Reopening the scene might fix it.");
            return _instance.get();
        }
        if (!found) {
            GameObject& object = engine->createObject("(singleton) " + type);
            T& made = object.addComponent<T>();
            _instance = Ref<T>(made);
            engine->dontDestroyOnLoad(object);
            Log::info("[Singleton] An instance of " + type + " is needed in the scene, so '" + object.name() +
                      "' was created to survive scene loads.");
        } else {
            Log::info("[Singleton] Using instance already created: " + found->gameObject().name());
        }
    }
    return _instance.get();
}

template <class T>
void Singleton<T>::awake() {
    GameObject& self = this->gameObject();
    Log::info("[Singleton] Wake-up handling called on " + self.name());
    if (!_instance) {
        _instance = Ref<T>(static_cast<T*>(this));
        Log::info("[Singleton] _instance == null: " + _instance->gameObject().name());
        Init();
    } else if (_instance.get() != this) {
        Log::info("[Singleton] _instance != this: " + _instance->gameObject().name());
        this->engine().destroy(self);
    } else {
        Init();
    }
    this->engine().dontDestroyOnLoad(self);
}

template <class T>
void Singleton<T>::Init() {
    Log::info("[Singleton] Init Called of: " + this->gameObject().name());
}

}
