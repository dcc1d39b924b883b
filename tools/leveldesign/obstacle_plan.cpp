#include "tools/leveldesign/obstacle_plan.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "tools/leveldesign/design_random.h"
#include "tools/leveldesign/level_targets.h"

namespace leveldesign {

namespace {

using levels::ObstacleKind;
constexpr int kKinds = levels::kObstacleKindCount;
constexpr int kLevels = 20;

std::size_t at(ObstacleKind k) {
    return static_cast<std::size_t>(k);
}

[[noreturn]] void fail(int mundo, const std::string& what) {
    throw std::logic_error("world " + std::to_string(mundo) + ": " + what);
}

// World 1 brings the obstacles in slowly: its first levels are laid out by hand.
struct Preset {
    int level;
    std::vector<ObstacleKind> kinds;
};

std::vector<Preset> presets(int mundo) {
    if (mundo != 1) return {};
    using K = ObstacleKind;
    return {{1, {K::Bridge, K::Torpedo}},
            {2, {K::Torpedo}},
            {3, {K::Log, K::Torpedo}},
            {4, {K::Bridge, K::Torpedo, K::Log}},
            {5, {K::Seesaw, K::Spikes, K::Rocks, K::Torpedo}}};
}

// Kinds per level: each block's sum spread over its levels, rising within the block.
std::array<int, kLevels> kindsPerLevel(int mundo, const WorldTargets& t) {
    std::array<int, kLevels> kinds{};
    const auto pre = presets(mundo);
    for (int b = 0; b < 4; ++b) {
        int budget = t.kindsPerBlock[static_cast<std::size_t>(b)];
        std::vector<int> open;
        for (int l = 5 * b; l < 5 * b + 5; ++l) {
            const int total = t.obstacles[static_cast<std::size_t>(l)];
            if (total <= 0) continue;
            auto p = std::find_if(pre.begin(), pre.end(), [&](const Preset& q) { return q.level == l + 1; });
            if (p != pre.end()) {
                kinds[static_cast<std::size_t>(l)] = static_cast<int>(p->kinds.size());
                budget -= kinds[static_cast<std::size_t>(l)];
            } else {
                open.push_back(l);
            }
        }
        if (open.empty()) continue;
        const int m = static_cast<int>(open.size());
        for (int i = 0; i < m; ++i) {
            // Later levels take the remainder.
            const int share = budget / m + (i >= m - budget % m ? 1 : 0);
            kinds[static_cast<std::size_t>(open[static_cast<std::size_t>(i)])] = share;
        }
        // A level cannot hold more kinds than obstacles; hand the excess to its neighbours.
        for (int i = 0; i < m; ++i) {
            const auto l = static_cast<std::size_t>(open[static_cast<std::size_t>(i)]);
            int excess = kinds[l] - std::min(t.obstacles[l], kKinds - 2);
            for (int j = m - 1; j >= 0 && excess > 0; --j) {
                const auto o = static_cast<std::size_t>(open[static_cast<std::size_t>(j)]);
                while (excess > 0 && kinds[o] < std::min(t.obstacles[o], kKinds - 2)) {
                    ++kinds[o];
                    --kinds[l];
                    --excess;
                }
            }
        }
    }
    return kinds;
}

// Unit-capacity augmenting paths on the small graph source -> kind -> level -> sink.
class SmallFlow {
public:
    explicit SmallFlow(int nodes) : m_n(nodes), m_cap(static_cast<std::size_t>(nodes * nodes), 0) {}
    int& cap(int a, int b) { return m_cap[static_cast<std::size_t>(a * m_n + b)]; }

    bool augment(int s, int t) {
        std::vector<int> prev(static_cast<std::size_t>(m_n), -1);
        std::vector<int> queue{s};
        prev[static_cast<std::size_t>(s)] = s;
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int a = queue[q];
            for (int b = 0; b < m_n; ++b) {
                if (prev[static_cast<std::size_t>(b)] != -1 || cap(a, b) <= 0) continue;
                prev[static_cast<std::size_t>(b)] = a;
                queue.push_back(b);
            }
        }
        if (prev[static_cast<std::size_t>(t)] == -1) return false;
        for (int b = t; b != s; b = prev[static_cast<std::size_t>(b)]) {
            const int a = prev[static_cast<std::size_t>(b)];
            --cap(a, b);
            ++cap(b, a);
        }
        return true;
    }

private:
    int m_n;
    std::vector<int> m_cap;
};

// Counts for the two levels whose obstacles are free: the kinds of their neighbours, as many
// obstacles as the mean of the neighbours.
KindCounts freeLevelCounts(const std::array<KindCounts, kLevels>& c, int level, DesignRandom& rnd) {
    const auto& before = c[static_cast<std::size_t>(level - 2)];
    const auto& after = c[static_cast<std::size_t>(std::min(level, kLevels - 1))];
    const int total =
        (std::accumulate(before.begin(), before.end(), 0) + std::accumulate(after.begin(), after.end(), 0)) /
        2;
    std::vector<std::size_t> kinds;
    for (std::size_t k = 0; k < kKinds; ++k)
        if (before[k] > 0 || after[k] > 0) kinds.push_back(k);
    KindCounts out{};
    for (int i = 0; i < total; ++i) {
        const std::size_t k =
            kinds[static_cast<std::size_t>(rnd.uniformInt(0, static_cast<int>(kinds.size()) - 1))];
        ++out[k];
    }
    return out;
}

bool isPreset(int mundo, std::size_t level) {
    const auto pre = presets(mundo);
    return std::any_of(pre.begin(), pre.end(),
                       [&](const Preset& p) { return p.level == static_cast<int>(level) + 1; });
}

// Levels the later steps may change: a fixed obstacle count, not laid out by hand.
bool isOpen(int mundo, const WorldTargets& t, std::size_t level) {
    return t.obstacles[level] >= 0 && !isPreset(mundo, level);
}

// One level gathers the most torpedo holes of all levels: the latest levels give it theirs, one
// for one against another kind both hold, so that every kind keeps its total and its levels.
void gatherTorpedoes(std::array<KindCounts, kLevels>& c, int mundo, const WorldTargets& t) {
    if (t.torpedoLevel == 0) return;
    const std::size_t torpedo = at(ObstacleKind::Torpedo);
    KindCounts& into = c[static_cast<std::size_t>(t.torpedoLevel - 1)];
    for (std::size_t from = kLevels; from-- > 0 && into[torpedo] < t.torpedoMost;) {
        if (from == static_cast<std::size_t>(t.torpedoLevel - 1) || !isOpen(mundo, t, from)) continue;
        KindCounts& giver = c[from];
        while (into[torpedo] < t.torpedoMost && giver[torpedo] > 1) {
            std::size_t back = kKinds;
            for (std::size_t k = 0; k < kKinds; ++k)
                if (k != torpedo && into[k] > 1 && giver[k] > 0 && (back == kKinds || into[k] > into[back]))
                    back = k;
            if (back == kKinds) break;
            ++into[torpedo], --giver[torpedo];
            --into[back], ++giver[back];
        }
    }
    if (into[torpedo] != t.torpedoMost) fail(mundo, "the torpedo holes cannot be gathered");
}

// The runs of one kind in a world's plans.
struct KindRuns {
    std::array<LevelPlan, kLevels>& plans;
    ObstacleKind kind;
    int most;  // objects in the longest run the kind may stand in

    // The runs in level l, as indices into its plan, in course order.
    std::vector<std::size_t> in(std::size_t l) const {
        std::vector<std::size_t> r;
        for (std::size_t i = 0; i < plans[l].size(); ++i)
            if (plans[l][i].kind == kind) r.push_back(i);
        return r;
    }
    int objects(std::size_t l, std::size_t i) const { return plans[l][i].objects; }
    // In the levels with a fixed obstacle count.
    int count(const WorldTargets& t) const {
        int n = 0;
        for (std::size_t l = 0; l < kLevels; ++l)
            n += t.obstacles[l] >= 0 ? static_cast<int>(in(l).size()) : 0;
        return n;
    }
    bool longestStands(const WorldTargets& t) const {
        for (std::size_t l = 0; l < kLevels; ++l)
            for (std::size_t i : in(l))
                if (t.obstacles[l] >= 0 && objects(l, i) == most) return true;
        return false;
    }
    // Moves up to `n` objects of run j into run i; an emptied run leaves the plan.
    void merge(std::size_t l, std::size_t i, std::size_t j, int n) {
        const int moved = std::min(n, plans[l][j].objects);
        plans[l][i].objects += moved;
        plans[l][j].objects -= moved;
        if (plans[l][j].objects == 0) plans[l].erase(plans[l].begin() + static_cast<std::ptrdiff_t>(j));
    }
    std::vector<std::size_t> bySize(std::size_t l, bool largestFirst) const {
        auto r = in(l);
        std::stable_sort(r.begin(), r.end(), [&](std::size_t a, std::size_t b) {
            return largestFirst ? objects(l, a) > objects(l, b) : objects(l, a) < objects(l, b);
        });
        return r;
    }
};

// The latest level with objects enough gathers its largest runs into one of the longest.
void gatherLongestRun(KindRuns& k, int mundo, const WorldTargets& t) {
    std::size_t l = kLevels;
    while (l-- > 0) {
        if (!isOpen(mundo, t, l)) continue;
        int objects = 0;
        for (std::size_t i : k.in(l)) objects += k.objects(l, i);
        if (objects >= k.most) break;
    }
    if (l >= kLevels) fail(mundo, "no level can hold the longest run of kind " + std::to_string(at(k.kind)));
    for (auto r = k.bySize(l, true); k.objects(l, r[0]) < k.most; r = k.bySize(l, true))
        k.merge(l, r[0], r[1], k.most - k.objects(l, r[0]));
}

// Merges the two shortest runs of the latest level that has two short enough.
bool mergeTwoRuns(KindRuns& k, int mundo, const WorldTargets& t) {
    for (std::size_t l = kLevels; l-- > 0;) {
        if (!isOpen(mundo, t, l)) continue;
        const auto r = k.bySize(l, false);
        if (r.size() < 2 || k.objects(l, r[0]) + k.objects(l, r[1]) > k.most) continue;
        k.merge(l, std::min(r[0], r[1]), std::max(r[0], r[1]), k.most);
        return true;
    }
    return false;
}

// Splits in two the largest run, short of the longest, of the latest level that has one.
bool splitOneRun(KindRuns& k, int mundo, const WorldTargets& t) {
    for (std::size_t l = kLevels; l-- > 0;) {
        if (!isOpen(mundo, t, l)) continue;
        for (std::size_t i : k.bySize(l, true)) {
            if (k.objects(l, i) < 2 || k.objects(l, i) >= k.most) continue;
            const int half = k.objects(l, i) / 2;
            k.plans[l][i].objects -= half;
            k.plans[l].insert(k.plans[l].begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              PlannedRun{k.kind, half});
            return true;
        }
    }
    return false;
}

// The runs of each kind in the fixed levels meet the world's count: extra runs are merged and
// missing ones split in the latest levels first, where the longest rows belong; the world that
// holds the kind's longest run gathers one in its latest level with objects enough.
void meetRunTargets(std::array<LevelPlan, kLevels>& plans, int mundo, const WorldTargets& t) {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const ShapeTarget& shape = shapeTarget(static_cast<ObstacleKind>(kind));
        KindRuns k{plans, static_cast<ObstacleKind>(kind),
                   shape.longestRun - levels::obstacleRunLength(static_cast<ObstacleKind>(kind)) + 1};
        if (k.most == 1) continue;
        if (shape.longestWorld == mundo && !k.longestStands(t)) gatherLongestRun(k, mundo, t);
        for (int runs = k.count(t); runs != t.kindRuns[kind]; runs = k.count(t))
            if (!(runs > t.kindRuns[kind] ? mergeTwoRuns(k, mundo, t) : splitOneRun(k, mundo, t)))
                fail(mundo, "the runs of kind " + std::to_string(kind) + " cannot meet their count");
    }
}

}  // namespace

std::array<KindCounts, kLevels> planKindCounts(int mundo) {
    const WorldTargets& t = worldTargets(mundo);
    DesignRandom rnd(0x6b1d0000u + static_cast<std::uint32_t>(mundo));
    const auto kinds = kindsPerLevel(mundo, t);

    // Which kinds each level holds: presets first, then the levels with the most kinds take the
    // kinds that still need the most levels.
    std::array<std::array<bool, kKinds>, kLevels> holds{};
    std::array<int, kKinds> levelsLeft{};
    for (std::size_t k = 0; k < kKinds; ++k) levelsLeft[k] = t.kindLevels[k];
    const auto pre = presets(mundo);
    for (const Preset& p : pre)
        for (ObstacleKind k : p.kinds) {
            holds[static_cast<std::size_t>(p.level - 1)][at(k)] = true;
            --levelsLeft[at(k)];
        }
    std::vector<int> order;
    for (int l = 0; l < kLevels; ++l) {
        if (t.obstacles[static_cast<std::size_t>(l)] > 0 && !isPreset(mundo, static_cast<std::size_t>(l)))
            order.push_back(l);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return kinds[static_cast<std::size_t>(a)] > kinds[static_cast<std::size_t>(b)];
    });
    for (int l : order) {
        std::array<int, kKinds> rank{};
        std::iota(rank.begin(), rank.end(), 0);
        // Ties between kinds are broken at random so that levels differ in their mix.
        std::array<double, kKinds> tie{};
        for (double& v : tie) v = rnd.uniform01();
        std::sort(rank.begin(), rank.end(), [&](int a, int b) {
            const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
            if (levelsLeft[ua] != levelsLeft[ub]) return levelsLeft[ua] > levelsLeft[ub];
            return tie[ua] < tie[ub];
        });
        for (int i = 0; i < kinds[static_cast<std::size_t>(l)]; ++i) {
            const auto k = static_cast<std::size_t>(rank[static_cast<std::size_t>(i)]);
            if (levelsLeft[k] <= 0) fail(mundo, "kinds cannot be spread over the levels");
            holds[static_cast<std::size_t>(l)][k] = true;
            --levelsLeft[k];
        }
    }
    for (std::size_t k = 0; k < kKinds; ++k)
        if (levelsLeft[k] != 0) fail(mundo, "kind " + std::to_string(k) + " left over");

    // One obstacle per held kind, then the rest through the flow, spread by raising the
    // capacity of every kind-level pair one step at a time.
    std::array<KindCounts, kLevels> counts{};
    const int src = 0, sink = 1 + kKinds + kLevels;
    SmallFlow flow(sink + 1);
    int need = 0;
    for (std::size_t k = 0; k < kKinds; ++k) {
        int held = 0;
        for (std::size_t l = 0; l < kLevels; ++l) held += holds[l][k] ? 1 : 0;
        flow.cap(src, 1 + static_cast<int>(k)) = t.kindTotal[k] - held;
        need += t.kindTotal[k] - held;
    }
    for (std::size_t l = 0; l < kLevels; ++l) {
        if (t.obstacles[l] <= 0) continue;
        int held = 0;
        for (std::size_t k = 0; k < kKinds; ++k) {
            held += holds[l][k] ? 1 : 0;
            counts[l][k] = holds[l][k] ? 1 : 0;
        }
        if (t.obstacles[l] < held) fail(mundo, "level " + std::to_string(l + 1) + " holds too many kinds");
        flow.cap(1 + kKinds + static_cast<int>(l), sink) = t.obstacles[l] - held;
    }
    int moved = 0;
    for (int step = 1; moved < need; ++step) {
        if (step > 200) fail(mundo, "obstacle counts cannot be met");
        for (std::size_t k = 0; k < kKinds; ++k)
            for (std::size_t l = 0; l < kLevels; ++l)
                if (holds[l][k]) ++flow.cap(1 + static_cast<int>(k), 1 + kKinds + static_cast<int>(l));
        while (moved < need && flow.augment(src, sink)) ++moved;
    }
    // What went through a kind-level pair is the back capacity on it.
    for (std::size_t k = 0; k < kKinds; ++k)
        for (std::size_t l = 0; l < kLevels; ++l)
            if (holds[l][k])
                counts[l][k] += flow.cap(1 + kKinds + static_cast<int>(l), 1 + static_cast<int>(k));

    for (int l = 1; l <= kLevels; ++l)
        if (t.obstacles[static_cast<std::size_t>(l - 1)] < 0)
            counts[static_cast<std::size_t>(l - 1)] = freeLevelCounts(counts, l, rnd);
    gatherTorpedoes(counts, mundo, t);
    return counts;
}

std::array<LevelPlan, kLevels> planWorld(int mundo) {
    const auto counts = planKindCounts(mundo);
    DesignRandom rnd(0x52a70000u + static_cast<std::uint32_t>(mundo));
    std::array<LevelPlan, kLevels> plans;
    for (std::size_t l = 0; l < kLevels; ++l) {
        LevelPlan& plan = plans[l];
        for (std::size_t k = 0; k < kKinds; ++k) {
            const auto kind = static_cast<ObstacleKind>(k);
            int left = counts[l][k];
            // Most kinds stand one to a run; torpedo holes and logs often in long rows, spikes,
            // bollards, bone pits and rocks now and then in short ones.
            double single = 1;
            switch (kind) {
                case ObstacleKind::Torpedo:
                    single = 0.45;
                    break;
                case ObstacleKind::Log:
                    single = 0.6;
                    break;
                case ObstacleKind::Spikes:
                    single = 0.85;
                    break;
                case ObstacleKind::Bollard:
                    single = 0.95;
                    break;
                case ObstacleKind::BonePit:
                case ObstacleKind::Rocks:
                    single = 0.98;
                    break;
                default:
                    break;
            }
            const int most = shapeTarget(kind).longestRun - levels::obstacleRunLength(kind) + 1;
            while (left > 0) {
                int objects = 1;
                if (most > 1 && !rnd.chance(single)) {
                    const double u = rnd.uniform01();
                    objects = 2 + static_cast<int>(u * u * (most - 1));
                }
                objects = std::min({objects, left, most});
                plan.push_back({kind, objects});
                left -= objects;
            }
        }
        for (std::size_t i = plan.size(); i > 1; --i)
            std::swap(plan[i - 1],
                      plan[static_cast<std::size_t>(rnd.uniformInt(0, static_cast<int>(i) - 1))]);
    }
    meetRunTargets(plans, mundo, worldTargets(mundo));
    return plans;
}

}  // namespace leveldesign
