#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistry.h"

namespace trelm {
namespace {

bool keyLess(std::uint64_t al, std::uint64_t ah, std::uint64_t bl, std::uint64_t bh) {
    return al != bl ? al < bl : ah < bh;
}

}

void ContactTracker::addHit(Collider* c0, Collider* c1, bool trigger, int manifold, int point, std::size_t firstOfManifold) {
    const auto bit = static_cast<std::uint8_t>(1u << point);
    for (std::size_t k = firstOfManifold; k < hits_.size(); ++k) {
        Hit& h = hits_[k];
        if ((h.a == c0 && h.b == c1) || (h.a == c1 && h.b == c0)) {
            h.points |= bit;
            return;
        }
    }
    const bool swapped = c1->sequence() < c0->sequence();
    Collider* a = swapped ? c1 : c0;
    Collider* b = swapped ? c0 : c1;
    hits_.push_back({a->sequence(), b->sequence(), a, b, trigger, swapped, manifold, bit});
}

void ContactTracker::collect(btCollisionDispatcher& dispatcher, const PhysicsRegistry& registry) {
    hits_.clear();
    events_.clear();
    contacts_.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        // A trigger reports real overlap; a solid contact counts slightly before touching.
        const float limit = trigger ? 0.0f : kContactOffset;
        const bool split0 = PhysicsRegistry::isCompound(o0);
        const bool split1 = PhysicsRegistry::isCompound(o1);
        Collider* whole0 = split0 ? nullptr : registry.colliderAt(o0, -1);
        Collider* whole1 = split1 ? nullptr : registry.colliderAt(o1, -1);
        const std::size_t first = hits_.size();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            Collider* c0 = split0 ? registry.colliderAt(o0, pt.m_index0) : whole0;
            Collider* c1 = split1 ? registry.colliderAt(o1, pt.m_index1) : whole1;
            if (!c0 || !c1 || c0 == c1) continue;
            addHit(c0, c1, trigger, i, j, first);
        }
    }
    std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
        if (x.low != y.low || x.high != y.high) return keyLess(x.low, x.high, y.low, y.high);
        return x.manifold < y.manifold;
    });

    previous_.swap(pairs_);
    pairs_.clear();
    std::size_t p = 0;
    const auto vanish = [&](const ContactPair& old) {
        if (old.dead || !old.trigger || !(old.enteredA || old.enteredB)) return;
        ContactEvent ev;
        ev.kind = ContactKind::Exit;
        ev.gone = old;
        events_.push_back(ev);
    };
    for (std::size_t h = 0; h < hits_.size();) {
        std::size_t end = h + 1;
        while (end < hits_.size() && hits_[end].low == hits_[h].low && hits_[end].high == hits_[h].high) ++end;
        const Hit& hit = hits_[h];
        while (p < previous_.size() && keyLess(previous_[p].low, previous_[p].high, hit.low, hit.high)) vanish(previous_[p++]);
        ContactPair pair;
        pair.low = hit.low;
        pair.high = hit.high;
        pair.a = hit.a;
        pair.b = hit.b;
        pair.trigger = hit.trigger;
        bool continuing = false;
        if (p < previous_.size() && previous_[p].low == hit.low && previous_[p].high == hit.high) {
            const ContactPair& old = previous_[p++];
            if (!old.dead) {
                continuing = true;
                pair.enteredA = old.enteredA;
                pair.enteredB = old.enteredB;
            }
        }
        ContactEvent ev;
        ev.pair = pairs_.size();
        pairs_.push_back(pair);
        if (!continuing) {
            ev.kind = ContactKind::Enter;
            if (!pair.trigger) {
                recordContacts(h, end, dispatcher, ev);
                ev.velocityA = toVec3(registry.velocityBefore(*pair.a));
                ev.velocityB = toVec3(registry.velocityBefore(*pair.b));
            }
            events_.push_back(ev);
        } else if (pair.trigger) {
            ev.kind = ContactKind::Stay;
            events_.push_back(ev);
        }
        h = end;
    }
    while (p < previous_.size()) vanish(previous_[p++]);
}

void ContactTracker::recordContacts(std::size_t hitBegin, std::size_t hitEnd, btCollisionDispatcher& dispatcher, ContactEvent& ev) {
    ev.contactsBegin = contacts_.size();
    for (std::size_t h = hitBegin; h < hitEnd; ++h) {
        const Hit& hit = hits_[h];
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(hit.manifold);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            if (!(hit.points & (1u << j))) continue;
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet's normal points from the manifold's second body toward its first.
            const btVector3 n = hit.swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            contacts_.push_back({toVec3((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f), toVec3(n), pt.getDistance()});
        }
    }
    ev.contactsEnd = contacts_.size();
}

std::vector<ContactPair> ContactTracker::drop(const Collider& c) {
    std::vector<ContactPair> out;
    for (ContactPair& p : pairs_) {
        if (p.dead || (p.a != &c && p.b != &c)) continue;
        p.dead = true;
        if (p.trigger && (p.enteredA || p.enteredB)) out.push_back(p);
    }
    return out;
}

}
