/*
 * Reads the enemies and levels TOML texts into one GameContent, or throws ContentFileError naming
 * file, line and field at the first thing wrong. Each TOML table is wrapped in a Fields, which
 * checks type and range as values are taken out and whose done() then refuses the keys left
 * unread. Enemy kinds are read first, because every wave of a level is looked up among them.
 * ContentRules lets the caller add checks on model names and on places; with no models or no place
 * function given, those checks are skipped. Nothing is returned half read, since every failure
 * leaves by exception.
 */
#include "state/ContentFile.h"

#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace trelm {
namespace {

// Bounds each coordinate on its own, not the distance from the origin; exactly 100000 or -100000
// is still accepted.
constexpr float kFar = 100000;  // metres: no place of the game lies farther out

// Words the found type so it fits after "got " in an error message. The default branch serves the
// date, time and date-time types together.
std::string typeName(const toml::node& n) {
    switch (n.type()) {
    case toml::node_type::string: return "a text";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::array: return "a list";
    case toml::node_type::table: return "a table";
    default: return "a date or time";
    }
}

// Stream formatting drops trailing zeros, which std::to_string would keep: 0.01 prints as "0.01",
// not "0.010000". It keeps six significant digits, so 1000000 prints as "1e+06".
std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// One table of a file being read: hands out its values by key, checked, and remembers which
// keys it handed out so that anything else in the table is refused as unknown.
class Fields {
public:
    // Keeps references to the table and the file name, so the parsed document and the name string
    // must outlive this object and every Fields made from it by sub() or entry().
    Fields(const toml::table& table, std::string field, const std::string& file)
        : table_(table), field_(std::move(field)), file_(file) {}

    // Builds "file:line: field: what" and throws. Pass the offending node to get its own line;
    // pass null when there is none, as for a missing key, and the line where the table begins is
    // used. Being noreturn, it lets callers use the checked value straight afterwards.
    [[noreturn]] void fail(const toml::node* at, const std::string& key, const std::string& what) const {
        const int line = static_cast<int>((at ? at->source() : table_.source()).begin.line);
        throw ContentFileError(file_ + ":" + std::to_string(line) + ": " + name(key) + ": " + what);
    }
    // Gives the full dotted path of a key, so that a message can be traced in nested tables:
    // inside the second level's start table, "position" becomes "level[2].start.position". The
    // document's top table has an empty field name and adds no leading dot.
    std::string name(const std::string& key) const {
        if (key.empty()) return field_;
        return field_.empty() ? key : field_ + "." + key;
    }
    int line() const { return static_cast<int>(table_.source().begin.line); }
    const std::string& file() const { return file_; }

    // Only looks, without marking the key as known. A caller that finds an optional key must still
    // read it, or done() refuses it.
    bool has(const std::string& key) const { return table_.get(key) != nullptr; }

    // Every getter passes through here, which is how a key becomes known. Calling it again for the
    // same key is harmless, and callers do so to get a node back for the line number of a later
    // error.
    const toml::node& need(const std::string& key) {
        known_.insert(key);
        const toml::node* n = table_.get(key);
        if (!n) fail(nullptr, key, "missing");
        return *n;
    }

    int integer(const std::string& key, int lo, int hi) {
        const toml::node& n = need(key);
        if (!n.is_integer()) fail(&n, key, "expected a whole number, got " + typeName(n));
        const std::int64_t v = n.as_integer()->get();
        // The range is checked on the 64-bit value before narrowing, so a number too big for int
        // is refused instead of wrapping into range.
        if (v < lo || v > hi) fail(&n, key, std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<int>(v);
    }

    // Accepts whole numbers as well, so a file may say 5 where 5.0 is meant. Returns false for
    // other types and also for TOML's inf and nan, which would slip through or upset range checks.
    // `out` is left untouched when the type is wrong.
    static bool numberOf(const toml::node& n, double& out) {
        if (n.is_integer()) out = static_cast<double>(n.as_integer()->get());
        else if (n.is_floating_point()) out = n.as_floating_point()->get();
        else return false;
        return std::isfinite(out);
    }

    float number(const std::string& key, double lo, double hi) {
        const toml::node& n = need(key);
        double v = 0;
        if (!numberOf(n, v)) fail(&n, key, "expected a number, got " + typeName(n));
        // Both ends are allowed. The comparison is made in double, before the value is rounded to
        // float.
        if (v < lo || v > hi) fail(&n, key, numberText(v) + " is outside " + numberText(lo) + ".." + numberText(hi));
        return static_cast<float>(v);
    }

    bool flag(const std::string& key) {
        const toml::node& n = need(key);
        if (!n.is_boolean()) fail(&n, key, "expected true or false, got " + typeName(n));
        return n.as_boolean()->get();
    }

    std::string text(const std::string& key, bool mayBeEmpty = false) {
        const toml::node& n = need(key);
        if (!n.is_string()) fail(&n, key, "expected a text in double quotes, got " + typeName(n));
        std::string v = n.as_string()->get();
        if (v.empty() && !mayBeEmpty) fail(&n, key, "is empty");
        return v;
    }

    // One of `names`, given back as its index.
    std::size_t choice(const std::string& key, std::initializer_list<std::string_view> names) {
        // An empty text is refused by text() already. Callers cast the index to an enum, so the
        // order of `names` has to match the order of the enumerators.
        const std::string v = text(key);
        std::size_t i = 0;
        std::string all;
        for (std::string_view n : names) {
            if (v == n) return i;
            all += (all.empty() ? "" : ", ") + std::string(n);
            ++i;
        }
        fail(table_.get(key), key, "\"" + v + "\" is not one of " + all);
    }

    // Shared by single points and lists of points: `n` is the point itself, `key` only labels the
    // error. Whole and fractional coordinates may be mixed.
    static Vec3 pointOf(const Fields& f, const toml::node& n, const std::string& key) {
        const toml::array* a = n.as_array();
        double xyz[3] = {0, 0, 0};
        if (!a || a->size() != 3) f.fail(&n, key, "expected a point [x, y, z] of three numbers");
        for (std::size_t i = 0; i < 3; ++i)
            if (!numberOf(*a->get(i), xyz[i]) || std::abs(xyz[i]) > kFar)
                f.fail(&n, key, "expected a point [x, y, z] of three numbers within " + numberText(kFar) + " m");
        return Vec3(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2]));
    }

    Vec3 point(const std::string& key) { return pointOf(*this, need(key), key); }

    // The reference points into the parsed document and stays valid as long as that does. With
    // `least` 0 the key must still be present, but its list may be empty.
    const toml::array& list(const std::string& key, std::size_t least) {
        const toml::node& n = need(key);
        const toml::array* a = n.as_array();
        if (!a) fail(&n, key, "expected a list, got " + typeName(n));
        if (a->size() < least) fail(&n, key, "expected at least " + std::to_string(least) + (least == 1 ? " entry" : " entries"));
        return *a;
    }

    std::vector<Vec3> points(const std::string& key, std::size_t least) {
        std::vector<Vec3> out;
        for (const toml::node& n : list(key, least)) out.push_back(pointOf(*this, n, key));
        return out;
    }

    // A table under `key` (inline or not), read by its own Fields.
    Fields sub(const std::string& key) {
        // Reading the table marks its key as known here, but not the keys inside it; the returned
        // Fields tracks those and needs its own done().
        const toml::node& n = need(key);
        if (!n.is_table()) fail(&n, key, "expected a table { ... }, got " + typeName(n));
        return Fields(*n.as_table(), name(key), file_);
    }
    // Entry `i` of a list of tables under `key`.
    Fields entry(const toml::array& a, const std::string& key, std::size_t i) const {
        const toml::node& n = *a.get(i);
        if (!n.is_table()) fail(&n, key, "expected a table { ... }, got " + typeName(n));
        // Indexes are shown counting from 1, as a reader of the file would count: entry 0 of
        // "wave" in the second level is named "level[2].wave[1]".
        return Fields(*n.as_table(), name(key) + "[" + std::to_string(i + 1) + "]", file_);
    }

    // Refuses any key of the table that was not read: a misspelt name would otherwise be lost.
    void done() const {
        for (auto&& [key, node] : table_)
            if (!known_.count(std::string(key.str()))) fail(&node, std::string(key.str()), "unknown key");
    }

private:
    const toml::table& table_;
    std::string field_;
    const std::string& file_;
    // Keys asked for so far, whether or not the table has them; done() compares the table against
    // this set.
    std::set<std::string> known_;
};

// Turns the TOML library's syntax error into the same exception type and "file:line:" form as the
// content checks, so callers handle one kind of error.
toml::table parse(std::string_view text, const std::string& name) {
    try {
        return toml::parse(text, std::string_view(name));
    } catch (const toml::parse_error& e) {
        throw ContentFileError(name + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
    }
}

// ---- enemies.toml

void readPilot(Fields& f, EnemyKind& k) {
    // Appends one step per list entry, in file order. checkSteps relies on that, pairing step i
    // with list entry i to find the line to blame.
    const toml::array& steps = f.list("pilot", 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Fields s = f.entry(steps, "pilot", i);
        TuningStep<PilotTuning> step;
        step.fromLevel = s.integer("from_level", 1, 10000);
        step.tuning.turnRate = s.number("turn_rate_degrees", 0, 720);
        // The lower bound keeps the interval above zero; 0 is refused.
        step.tuning.fireIntervalSeconds = s.number("fire_interval_seconds", 0.01, 600);
        step.tuning.spreadDegrees = s.number("spread_degrees", 0, 90);
        step.tuning.speed = s.number("speed_metres_per_second", 0, 400);
        s.done();
        k.pilotSteps.push_back(step);
    }
}

// Reads only driving; a driver's shooting comes from its separate gunner steps, which may change
// at other levels.
void readDriver(Fields& f, EnemyKind& k) {
    const toml::array& steps = f.list("driver", 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Fields s = f.entry(steps, "driver", i);
        TuningStep<DriverTuning> step;
        step.fromLevel = s.integer("from_level", 1, 10000);
        step.tuning.chaseKmh = s.number("chase_kmh", 0, 400);
        step.tuning.patrolKmh = s.number("patrol_kmh", 0, 400);
        step.tuning.chaseRange = s.number("chase_range_metres", 0, 5000);
        s.done();
        k.driverSteps.push_back(step);
    }
}

void readWalker(Fields& f, EnemyKind& k) {
    const toml::array& steps = f.list("walker", 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Fields s = f.entry(steps, "walker", i);
        TuningStep<WalkerTuning> step;
        step.fromLevel = s.integer("from_level", 1, 10000);
        step.tuning.sightMetres = s.number("sight_metres", 0, 5000);
        step.tuning.keepMetres = s.number("keep_away_metres", 0, 5000);
        step.tuning.backOffMetres = s.number("back_off_metres", 0, 5000);
        step.tuning.runs = s.flag("runs");
        s.done();
        k.walkerSteps.push_back(step);
    }
}

// Used for drivers and walkers alike. Pilots have no gunner list, since their fire interval and
// spread sit in the pilot steps.
void readGunner(Fields& f, EnemyKind& k) {
    const toml::array& steps = f.list("gunner", 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Fields s = f.entry(steps, "gunner", i);
        TuningStep<GunnerTuning> step;
        step.fromLevel = s.integer("from_level", 1, 10000);
        step.tuning.fireIntervalSeconds = s.number("fire_interval_seconds", 0.01, 600);
        step.tuning.spreadDegrees = s.number("spread_degrees", 0, 90);
        step.tuning.rangeMetres = s.number("range_metres", 0, 5000);
        step.tuning.aimTurnRate = s.number("aim_turn_rate_degrees", 0, 3600);
        s.done();
        k.gunnerSteps.push_back(step);
    }
}

// Steps must rise, the first from level 1, so every level finds one.
template <class T>
void checkSteps(Fields& f, const std::string& key, const std::vector<TuningStep<T>>& steps, const toml::array& list) {
    // Levels must rise strictly: 1, 5, 9 passes, while 1, 5, 5 fails at the third entry, reported
    // as for example "pilot[3].from_level". Gaps are fine.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i == 0 && steps[i].fromLevel != 1) f.fail(list.get(0), key + "[1].from_level", "the first step must start at level 1");
        if (i > 0 && steps[i].fromLevel <= steps[i - 1].fromLevel)
            f.fail(list.get(i), key + "[" + std::to_string(i + 1) + "].from_level", "steps must go up level by level");
    }
}

// Which keys are read depends on the brain, and done() refuses the rest. A driver with mass_kg or
// a walker with ram_damage is therefore an error, not a value silently ignored. A new key has to
// be read in the right branch before done().
EnemyKind readKind(Fields& f, const ContentRules& rules) {
    EnemyKind k;
    k.where = {f.file(), f.line()};
    k.name = f.text("name");
    k.model = f.text("model");
    const ContentRules::Model* model = nullptr;
    std::string known;
    // Runs through all models even after a match, because `known` collects every name for the
    // error message.
    for (const ContentRules::Model& m : rules.models) {
        if (m.name == k.model) model = &m;
        known += (known.empty() ? "" : ", ") + m.name;
    }
    if (!model && !rules.models.empty())
        f.fail(&f.need("model"), "model", "\"" + k.model + "\" is not a model of the game (" + known + ")");
    k.brain = static_cast<Brain>(f.choice("brain", {"pilot", "driver", "walker"}));
    // The model dictates its brain, so the file's brain must agree with it. `model` is null when
    // the rules list no models, and then any brain goes.
    if (model && k.brain != model->brain)
        f.fail(&f.need("brain"), "brain", "a \"" + k.model + "\" is steered by a " + std::string(brainName(model->brain)) + ", not a " +
                                     std::string(brainName(k.brain)));
    k.health = f.integer("health", 1, 1000000);
    // A car's weight comes with its handling preset.
    if (k.brain != Brain::Driver) k.massKilograms = f.number("mass_kg", 1, 1000000);
    k.shotsPerSecond = f.number("shots_per_second", 0, 100);
    k.muzzles = f.points("muzzles", 1);
    if (k.brain != Brain::Walker) k.wreckMassKilograms = f.number("wreck_mass_kg", 1, 1000000);
    if (k.brain == Brain::Driver) k.ramDamage = f.integer("ram_damage", 0, 1000000);
    if (k.brain == Brain::Pilot) {
        k.minSpeedMetresPerSecond = f.number("min_speed_metres_per_second", 0, 400);
        k.maxSpeedMetresPerSecond = f.number("max_speed_metres_per_second", 0, 400);
        // Each speed was checked only against its own range, so their order needs this extra test.
        // Equal speeds are allowed.
        if (k.maxSpeedMetresPerSecond < k.minSpeedMetresPerSecond)
            f.fail(&f.need("max_speed_metres_per_second"), "max_speed_metres_per_second", "is below min_speed_metres_per_second");
        k.chaseRangeMetres = f.number("chase_range_metres", 0, 5000);
        k.fireRangeMetres = f.number("fire_range_metres", 0, 5000);
        k.fireConeDegrees = f.number("fire_cone_degrees", 0, 180);
        k.crashDamage = f.integer("crash_damage", 0, 1000000);
        readPilot(f, k);
        // The list is fetched again only for its nodes, which carry the line numbers that the
        // converted steps no longer have.
        checkSteps(f, "pilot", k.pilotSteps, f.list("pilot", 1));
    } else {
        readGunner(f, k);
        checkSteps(f, "gunner", k.gunnerSteps, f.list("gunner", 1));
        if (k.brain == Brain::Driver) {
            readDriver(f, k);
            checkSteps(f, "driver", k.driverSteps, f.list("driver", 1));
        } else {
            readWalker(f, k);
            checkSteps(f, "walker", k.walkerSteps, f.list("walker", 1));
        }
    }
    f.done();
    return k;
}

std::vector<EnemyKind> readKinds(std::string_view text, const std::string& name, const ContentRules& rules) {
    const toml::table doc = parse(text, name);
    Fields top(doc, "", name);
    const toml::array& rows = top.list("kind", 1);
    std::vector<EnemyKind> kinds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Fields f = top.entry(rows, "kind", i);
        EnemyKind k = readKind(f, rules);
        // Compares with the kinds read before this one, so a duplicate is reported at its second
        // appearance, with the place of the first in the message. Names must be unique because
        // waves refer to kinds by name.
        for (const EnemyKind& other : kinds)
            if (other.name == k.name) f.fail(&f.need("name"), "name", "\"" + k.name + "\" names a kind already, at " + other.where.text());
        kinds.push_back(std::move(k));
    }
    top.done();
    return kinds;
}

// ---- levels.toml

void checkPlace(Fields& f, const toml::node* at, const std::string& key, Vec3 p, const ContentRules& rules) {
    if (!rules.place) return;
    // The rule answers with an empty text when the place is fine, otherwise with words that
    // complete "(x, y, z) is ...".
    const std::string problem = rules.place(p);
    if (!problem.empty())
        f.fail(at, key, "(" + numberText(p.x) + ", " + numberText(p.y) + ", " + numberText(p.z) + ") is " + problem);
}

Pose readPose(Fields& f, const std::string& key, const ContentRules& rules) {
    Fields p = f.sub(key);
    Pose out;
    out.position = p.point("position");
    checkPlace(p, &p.need("position"), "position", out.position, rules);
    out.yawDegrees = p.number("yaw_degrees", -360, 360);
    p.done();
    return out;
}

// Needs content.kinds filled already. The presence of interval_frames picks one of two forms: a
// kept wave with a cap and scatter around one point, or a placed wave with a count and a yaw for
// each point. Keys of the other form are refused by done().
EnemyWave readWave(Fields& w, const GameContent& content, const ContentRules& rules) {
    EnemyWave wave;
    wave.where = {w.file(), w.line()};
    wave.kind = w.text("kind");
    if (!content.kind(wave.kind)) {
        std::string known;
        for (const EnemyKind& k : content.kinds) known += (known.empty() ? "" : ", ") + k.name;
        w.fail(&w.need("kind"), "kind", "\"" + wave.kind + "\" is not an enemy kind of enemies.toml (" + known + ")");
    }
    // Read twice on purpose: the raw list supplies line numbers for errors, the converted points
    // supply the values.
    const toml::array& spawns = w.list("spawn_points", 1);
    wave.spawnPoints = w.points("spawn_points", 1);
    for (std::size_t i = 0; i < wave.spawnPoints.size(); ++i)
        checkPlace(w, spawns.get(i), "spawn_points[" + std::to_string(i + 1) + "]", wave.spawnPoints[i], rules);
    if (w.has("interval_frames")) {
        wave.intervalFrames = w.integer("interval_frames", 1, 1000000);
        wave.cap = w.number("cap", 0, 1000);
        wave.scatterMetres = w.integer("scatter_metres", 0, 1000);
        // The list has at least one entry, so a size other than 1 means a second one exists to
        // point at.
        if (wave.spawnPoints.size() != 1) w.fail(spawns.get(1), "spawn_points", "a kept wave has one spawn point");
    } else {
        wave.count = w.integer("count", 0, 1000);
        const toml::array& yaws = w.list("spawn_yaw_degrees", 0);
        if (yaws.size() != wave.spawnPoints.size())
            w.fail(&yaws, "spawn_yaw_degrees", "expected one for each of the " + std::to_string(wave.spawnPoints.size()) + " spawn points");
        for (const toml::node& n : yaws) {
            double v = 0;
            if (!Fields::numberOf(n, v) || std::abs(v) > 360) w.fail(&n, "spawn_yaw_degrees", "expected numbers within -360..360");
            wave.spawnYawDegrees.push_back(static_cast<float>(v));
        }
        // Fewer enemies than points is allowed: with three points and three yaws, a count of 2
        // passes and 4 fails.
        if (static_cast<std::size_t>(wave.count) > wave.spawnPoints.size())
            w.fail(&w.need("count"), "count", std::to_string(wave.count) + " enemies need as many spawn points, not " +
                                         std::to_string(wave.spawnPoints.size()));
    }
    w.done();
    return wave;
}

LevelRow readLevel(Fields& f, int number, const GameContent& content, const ContentRules& rules) {
    LevelRow l;
    // The number is the table's position in the file, counted from 1, not a key. Moving or
    // inserting a level renumbers those after it, and the steps' from_level and the mission sets
    // count by these numbers.
    l.number = number;
    l.where = {f.file(), f.line()};
    l.timeSeconds = f.number("time_seconds", 1, 86400);
    l.health = f.integer("health", 1, 1000000000);
    l.kills = f.integer("kills", 1, 100000);
    l.rain = f.flag("rain");
    l.briefing = f.text("briefing");
    l.start = readPose(f, "start", rules);
    {
        Fields b = f.sub("battle_centre");
        l.battleCentre = b.point("position");
        l.fixedFloor = b.flag("fixed_floor");
        b.done();
    }
    // Parking and finish levels read further keys below. Those keys in a level with another
    // objective are refused as unknown.
    l.objective = static_cast<Objective>(f.choice("objective", {"kills", "parking", "finish"}));
    l.finishCamera = f.flag("finish_camera");
    if (l.objective == Objective::Parking) {
        const toml::array& stops = f.list("parking_stops", 1);
        for (std::size_t i = 0; i < stops.size(); ++i) {
            Fields s = f.entry(stops, "parking_stops", i);
            Pose p;
            p.position = s.point("position");
            checkPlace(s, &s.need("position"), "position", p.position, rules);
            p.yawDegrees = s.number("yaw_degrees", -360, 360);
            s.done();
            l.parkingStops.push_back(p);
        }
        const toml::array& tasks = f.list("parking_tasks", 0);
        for (const toml::node& n : tasks) {
            static constexpr std::string_view names[] = {"fade_and_hide", "empty_bar", "finish", "count"};
            // An entry that is not a text becomes an empty one, which matches no name and so ends
            // in the same error.
            const std::string v = n.is_string() ? n.as_string()->get() : "";
            std::size_t i = 0;
            while (i < std::size(names) && names[i] != v) ++i;
            if (i == std::size(names))
                f.fail(&n, "parking_tasks", "expected each of fade_and_hide, empty_bar, finish or count");
            // The index in `names` becomes the enum value, so both must keep the same order. The
            // tasks stay in file order and may repeat.
            l.parkingTasks.push_back(static_cast<ParkingTask>(i));
        }
    } else if (l.objective == Objective::Finish) {
        l.finish = readPose(f, "finish", rules);
    }
    if (f.has("wave")) {
        const toml::array& waves = f.list("wave", 0);
        for (std::size_t i = 0; i < waves.size(); ++i) {
            Fields w = f.entry(waves, "wave", i);
            l.waves.push_back(readWave(w, content, rules));
            if (!l.waves.back().kept()) {
                // Looks only at the waves before the one just added, so the error falls on the
                // second placed wave. Any number of kept waves may stand beside it.
                for (std::size_t j = 0; j + 1 < l.waves.size(); ++j)
                    if (!l.waves[j].kept()) w.fail(nullptr, "count", "a level places one wave at its start; this is its second");
            }
        }
    }
    f.done();
    return l;
}

void readLevels(std::string_view text, const std::string& name, GameContent& content, const ContentRules& rules) {
    const toml::table doc = parse(text, name);
    Fields top(doc, "", name);
    const toml::array& rows = top.list("level", 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Fields f = top.entry(rows, "level", i);
        content.levels.push_back(readLevel(f, static_cast<int>(i) + 1, content, rules));
    }
    // The controller places every level's start wave from one template, so they share a kind.
    const EnemyWave* firstPlaced = nullptr;
    // Runs after all levels are stored because firstPlaced points into content.levels; adding a
    // level while holding it could move the rows and leave it dangling.
    for (const LevelRow& l : content.levels)
        if (const EnemyWave* w = l.placedWave()) {
            if (!firstPlaced) firstPlaced = w;
            else if (w->kind != firstPlaced->kind)
                throw ContentFileError(w->where.text() + ": level " + std::to_string(l.number) + " wave kind: the waves placed at a level's start are all of one kind (\"" +
                                       firstPlaced->kind + "\" at " + firstPlaced->where.text() + ")");
        }

    // The level select has a tab for each of two sets.
    const toml::array& sets = top.list("mission_set", 2);
    if (sets.size() != 2) top.fail(sets.get(2), "mission_set", "expected two mission sets, one for each tab of the level select");
    // The first level not yet in a set. With ten levels, sets 1..5 and 6..10 move it from 1 to 6
    // to 11, which is one past the last and passes. If the second set ended at 8, it would stop at
    // 9 and the error would name levels 9..10.
    int next = 1;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        Fields s = top.entry(sets, "mission_set", i);
        MissionSet m;
        m.name = s.text("name");
        m.firstLevel = s.integer("first_level", 1, content.levelCount());
        // Starting the range at firstLevel means no set can be empty, so two sets need at least
        // two levels.
        m.lastLevel = s.integer("last_level", m.firstLevel, content.levelCount());
        // A set can only wait for a level before its own first. For the set starting at level 1
        // this leaves 0 as the sole value.
        m.opensAfterLevel = s.integer("opens_after_level", 0, m.firstLevel - 1);
        if (m.firstLevel != next)
            s.fail(&s.need("first_level"), "first_level", "expected " + std::to_string(next) + ": the sets hold the levels in order, each once");
        s.done();
        next = m.lastLevel + 1;
        content.sets.push_back(m);
    }
    if (next != content.levelCount() + 1)
        top.fail(sets.get(sets.size() - 1), "mission_set", "levels " + std::to_string(next) + ".." + std::to_string(content.levelCount()) +
                                                              " are in no mission set");
    top.done();
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentFileError(path.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}

// These spellings match the brain names accepted in enemies.toml and appear in its error messages,
// so change both together. The empty text is reached only by a value outside the enum.
std::string_view brainName(Brain brain) {
    switch (brain) {
    case Brain::Pilot: return "pilot";
    case Brain::Driver: return "driver";
    case Brain::Walker: return "walker";
    }
    return "";
}

// Works on texts in memory; the two names serve only to label errors. Kinds must be read before
// levels, or every wave's kind would be reported as unknown.
GameContent readContentText(std::string_view levels, const std::string& levelsName, std::string_view enemies,
                            const std::string& enemiesName, const ContentRules& rules) {
    GameContent content;
    content.kinds = readKinds(enemies, enemiesName, rules);
    readLevels(levels, levelsName, content, rules);
    return content;
}

GameContent readContent(const std::filesystem::path& folder, const ContentRules& rules) {
    const std::filesystem::path levels = folder / kLevelsFile, enemies = folder / kEnemiesFile;
    return readContentText(readFile(levels), levels.string(), readFile(enemies), enemies.string(), rules);
}

}
