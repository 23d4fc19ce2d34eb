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

void ContactTracker::note(int ref0, int ref1, bool trigger, const btPersistentManifold& m, std::uint8_t points) {
    const std::vector<ColliderRef>& refs = *refs_;
    const ColliderRef& x = refs[static_cast<std::size_t>(ref0)];
    const ColliderRef& y = refs[static_cast<std::size_t>(ref1)];
    const bool swapped = y.sequence < x.sequence;
    const ColliderRef& a = swapped ? y : x;
    const ColliderRef& b = swapped ? x : y;
    const int refA = swapped ? ref1 : ref0;
    const Range& r = ranges_[static_cast<std::size_t>(refA)];
    if (r.step + 1 == step_) {
        // Side a's pairs are ordered by b (the ground's run holds everything resting on it); the
        // search runs over the dense copy of the b sides.
        const auto first = previousHighs_.begin() + r.begin, last = previousHighs_.begin() + r.end;
        const auto it = std::lower_bound(first, last, b.sequence);
        if (it != last && *it == b.sequence) {
            // A row handed to a new collider still points at the old one's pairs, which were all
            // dropped with it; a dropped pair starts over.
            const auto k = static_cast<std::size_t>(it - previousHighs_.begin());
            if (!previousDropped_[k]) {
                carried_[k] = 1;
                return;
            }
        }
    }
    fresh_.push_back({a.sequence, b.sequence, a.collider, b.collider, refA, trigger, swapped, &m, points});
}

void ContactTracker::addPair(const ContactPair& pair) {
    const auto at = static_cast<std::uint32_t>(pairs_.size());
    pairs_.push_back(pair);
    highs_.push_back(pair.high);
    dropped_.push_back(0);
    Range& r = ranges_[static_cast<std::size_t>(pair.refA)];
    if (r.step != step_) {
        r.step = step_;
        r.begin = at;
    }
    r.end = at + 1;
}

void ContactTracker::beginStep(const PhysicsRegistry& registry) {
    previous_.swap(pairs_);
    pairs_.clear();
    previousHighs_.swap(highs_);
    highs_.clear();
    previousDropped_.swap(dropped_);
    dropped_.clear();
    refs_ = &registry.refs();
    if (ranges_.size() < refs_->size()) ranges_.resize(refs_->size());
    ++step_;  // ranges written now carry step_; the last step's pairs have step_ - 1
    narrowPhases_ = 0;
    fresh_.clear();
    carried_.assign(previous_.size(), 0);
}

void ContactTracker::narrowPhaseStarted() {
    // Only the last pass of a step counts: its manifolds are what the step leaves behind.
    ++narrowPhases_;
    fresh_.clear();
    std::fill(carried_.begin(), carried_.end(), 0);
}

void ContactTracker::manifoldUpdated(const btPersistentManifold& m) {
    if (!refs_) return;  // a step the tracker was not told of
    const int count = m.getNumContacts();
    if (count == 0) return;
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    const int whole0 = PhysicsRegistry::refOf(o0);
    const int whole1 = PhysicsRegistry::refOf(o1);
    const std::vector<ColliderRef>& refs = *refs_;
    if (whole0 >= 0 && whole1 >= 0) {
        // One collider on each side, the usual case: the manifold is one pair.
        const bool trigger = refs[static_cast<std::size_t>(whole0)].trigger || refs[static_cast<std::size_t>(whole1)].trigger;
        // A trigger reports real overlap; a solid contact counts slightly before touching.
        const float limit = trigger ? 0.0f : kContactOffset;
        std::uint8_t points = 0;
        for (int j = 0; j < count; ++j)
            if (m.getContactPoint(j).getDistance() <= limit) points |= static_cast<std::uint8_t>(1u << j);
        if (points) note(whole0, whole1, trigger, m, points);
        return;
    }
    // A compound body on a side: each point names its child, so one manifold may hold pairs.
    const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    const float limit = trigger ? 0.0f : kContactOffset;
    const auto refIn = [](const btCollisionObject* o, int child) {
        const ColliderEntry* e = PhysicsRegistry::entryAt(o, PhysicsRegistry::isCompound(o) ? child : -1);
        return e ? e->ref : -1;
    };
    struct Part {
        int ref0, ref1;
        std::uint8_t points;
    } parts[MANIFOLD_CACHE_SIZE];
    int partCount = 0;
    for (int j = 0; j < count; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        if (pt.getDistance() > limit) continue;
        const int r0 = whole0 >= 0 ? whole0 : refIn(o0, pt.m_index0);
        const int r1 = whole1 >= 0 ? whole1 : refIn(o1, pt.m_index1);
        if (r0 < 0 || r1 < 0 || r0 == r1) continue;
        const auto bit = static_cast<std::uint8_t>(1u << j);
        Part* part = std::find_if(parts, parts + partCount, [&](const Part& q) {
            return (q.ref0 == r0 && q.ref1 == r1) || (q.ref0 == r1 && q.ref1 == r0);
        });
        if (part == parts + partCount) parts[partCount++] = {r0, r1, bit};
        else part->points |= bit;
    }
    for (int k = 0; k < partCount; ++k) note(parts[k].ref0, parts[k].ref1, trigger, m, parts[k].points);
}

void ContactTracker::collect(const PhysicsRegistry& registry) {
    events_.clear();
    contacts_.clear();
    refs_ = nullptr;
    if (narrowPhases_ == 0) {
        // A step of no time tests nothing: every pair stands as it was.
        for (std::size_t k = 0; k < previous_.size(); ++k) carried_[k] = !previousDropped_[k];
    }
    // Only the new pairs need ordering; the carried ones keep the order of the last step. Within
    // a pair, contacts follow the manifolds' order in Bullet's list, as the step left it.
    std::sort(fresh_.begin(), fresh_.end(), [](const Hit& x, const Hit& y) {
        if (x.low != y.low || x.high != y.high) return keyLess(x.low, x.high, y.low, y.high);
        return x.manifold->m_index1a < y.manifold->m_index1a;
    });

    const auto vanish = [&](const ContactPair& old) {
        if (old.dead || !old.trigger || !(old.enteredA || old.enteredB)) return;
        ContactEvent ev;
        ev.kind = ContactKind::Exit;
        ev.gone = old;
        events_.push_back(ev);
    };
    std::size_t p = 0, f = 0;
    while (p < previous_.size() || f < fresh_.size()) {
        if (f == fresh_.size() ||
            (p < previous_.size() && !keyLess(fresh_[f].low, fresh_[f].high, previous_[p].low, previous_[p].high))) {
            const ContactPair& old = previous_[p];
            if (carried_[p]) {
                ContactEvent ev;
                ev.kind = ContactKind::Stay;
                ev.pair = pairs_.size();
                addPair(old);
                if (old.trigger) events_.push_back(ev);
            } else {
                vanish(old);
            }
            ++p;
            continue;
        }
        std::size_t end = f + 1;
        while (end < fresh_.size() && fresh_[end].low == fresh_[f].low && fresh_[end].high == fresh_[f].high) ++end;
        const Hit& hit = fresh_[f];
        ContactPair pair;
        pair.low = hit.low;
        pair.high = hit.high;
        pair.a = hit.a;
        pair.b = hit.b;
        pair.refA = hit.refA;
        pair.trigger = hit.trigger;
        ContactEvent ev;
        ev.kind = ContactKind::Enter;
        ev.pair = pairs_.size();
        addPair(pair);
        if (!pair.trigger) {
            recordContacts(f, end, ev);
            ev.velocityA = toVec3(registry.velocityBefore(*pair.a));
            ev.velocityB = toVec3(registry.velocityBefore(*pair.b));
        }
        events_.push_back(ev);
        f = end;
    }
}

void ContactTracker::recordContacts(std::size_t hitBegin, std::size_t hitEnd, ContactEvent& ev) {
    ev.contactsBegin = contacts_.size();
    for (std::size_t h = hitBegin; h < hitEnd; ++h) {
        const Hit& hit = fresh_[h];
        const btPersistentManifold* m = hit.manifold;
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
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        ContactPair& p = pairs_[i];
        if (p.dead || (p.a != &c && p.b != &c)) continue;
        p.dead = true;
        dropped_[i] = 1;
        if (p.trigger && (p.enteredA || p.enteredB)) out.push_back(p);
    }
    return out;
}

}
