#pragma once
// Material slot names shared by the model kit and the scenes that dress its parts.

namespace trelm {

struct MaterialSlot {
    static constexpr const char* Body = "Body";        // paint: the colour a scene may recolour
    static constexpr const char* Tyre = "Tyre";
    static constexpr const char* Wheel = "Wheel";      // rims and hubs
    static constexpr const char* Glass = "Glass";
    static constexpr const char* Sticker = "Sticker";  // stripes and decals over the paint
    static constexpr const char* Light = "Light";      // emissive: lamps, eyes, thrusters
    static constexpr const char* Metal = "Metal";
    static constexpr const char* Wreck = "Wreck";
    static constexpr const char* Road = "Road";
    static constexpr const char* Marking = "Marking";
    static constexpr const char* Concrete = "Concrete";
    static constexpr const char* Wall = "Wall";
    static constexpr const char* Roof = "Roof";
    static constexpr const char* Bark = "Bark";
    static constexpr const char* Foliage = "Foliage";
    static constexpr const char* Water = "Water";
};

}
