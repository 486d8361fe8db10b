// How long the solver takes to decide a level: a fixed corpus of 1000 random levels of each
// square size from 2 x 2 to 8 x 8, and the slowest 8 x 8 levels found by climbing towards
// slower ones (each a solver run away from its neighbours). For the corpus each level is
// timed on its own, its best of the benchmark's repetitions, and the counters give the median
// and the worst level in microseconds; the analysis that rate and check use (every row
// choice decided, counted and rated) is timed the same way.
//
//   ./velmora_solver_bench --benchmark_repetitions=1
#include "solver/rating.h"
#include "solver/solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

const int CorpusSize = 1000;

SolverContext solver;

std::vector<SolverLevel> corpus(int side) {
    std::mt19937 random(1000u + (unsigned)side); // the same corpus on every run
    std::vector<SolverLevel> levels(CorpusSize);
    for (SolverLevel& level : levels) {
        level = {};
        level.width = side;
        level.height = side;
        for (int r = 0; r < side; r++) {
            level.rowsA[r] = (uint8_t)(random() & ((1u << side) - 1));
        }
    }
    return levels;
}

SolverLevel fromRows(const char* const rows[8]) {
    SolverLevel level = {};
    level.width = 8;
    level.height = 8;
    for (int r = 0; r < 8; r++) {
        for (int x = 0; x < 8; x++) {
            level.rowsA[r] |= (uint8_t)((rows[r][x] == 'A') << x);
        }
    }
    return level;
}

// The slowest levels found by climbing towards slower ones (velmora_solver_climb), against
// this solver and the earlier ones it grew from, oldest first: mostly rows of one kind, where
// the walks meet the most states, around a few rows that decide. Some cannot be won; the
// others only through row choices that the first tries miss. The last is one that only the
// whole walks' end settles, after every depth-first walk has failed.
const char* const slowLevels[][8] = {
    {"BBBBBBBB", "AAAAAAAA", "AAAAAAAB", "ABABAAAB", "ABAABABA", "BABBBABB", "BBBBBBBB",
     "AAAAAAAA"},
    {"BAABABBA", "ABBBBBBB", "AABAABBB", "AAAAAAAA", "BBBBBBBB", "BBBBBBBB", "ABABAAAA",
     "BBABAABA"},
    {"BBBBBBBB", "BBBBBBBB", "AAAAAAAA", "BABAAABA", "BBBBBBBB", "AABBAABA", "AABBAABB",
     "BBAABABA"},
    {"BBAABBAB", "ABABBBAB", "BBBBBBBB", "AAAAAAAA", "BBABBBBA", "AAAAAAAA", "BBBBBAAA",
     "BABAAAAB"},
    {"BBBABBBB", "AAABAAAA", "ABBABBBB", "ABABAABB", "ABAABBAA", "BAAAAAAA", "AAAAAAAA",
     "BBBBBBBB"},
    {"AAAAAAAA", "BBBBBBBB", "AAAAAAAA", "BBAAABBB", "BBABABBB", "ABAAAAAB", "BBAABABB",
     "AAABAAAA"},
    {"BBBBBBBB", "ABAAAAAB", "AAAABAAA", "BBBAABAA", "AAABBBBB", "BBABBAAB", "BBAAABBB",
     "BBABBBBB"},
    {"BBBBAAAA", "AAAAAAAA", "AAAAAAAA", "BABBAAAB", "BBAAAABA", "ABBBBAAA", "AAABBABB",
     "BBABAABB"},
    {"BAAAABBB", "AAAABBBB", "AAAAAAAA", "AAAAAAAA", "AABBBBAA", "ABAAABAA", "BABBBABA",
     "AABBABAB"},
    {"BBBBBBBB", "AABAAABA", "BBAABAAB", "BAABAABA", "ABBBAAAB", "AAAAAAAA", "BBABBBBB",
     "BBBBBBBB"},
    {"BAABBAAB", "AAAABBBB", "AABAAAAA", "BBBBBBBB", "ABBBBBBA", "ABAAABAA", "BABBBBBA",
     "BABBABAB"},
    {"BAABBAAB", "AAAABBBB", "AAAAAABA", "AAAAAAAA", "ABBBBBBA", "ABAAABAB", "BABBBBBA",
     "BBBAABAB"},
    {"BBBBBBAB", "AAAAAAAB", "BBBABABA", "BABBBBBB", "AAAAABBB", "BABAABBB", "ABBBBBAB",
     "BBABBBAB"},
    {"AAAAAAAA", "ABAABBBB", "AABBBAAB", "BAAABBBA", "AAAAAAAA", "BAAABBBA", "AABBBBBB",
     "ABABABBA"},
    {"BAABBAAB", "AAAABBBA", "BBBBABBB", "ABBBBBBB", "AAAABABA", "AAAABAAB", "AAAABBBA",
     "BAABBBAA"},
};
const int SlowLevels = (int)(sizeof slowLevels / sizeof *slowLevels);

double microseconds(std::chrono::steady_clock::time_point a,
                    std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Times every level of the corpus on its own; the counters are the median and the worst.
template <typename Work> void timeCorpus(benchmark::State& state, Work work) {
    std::vector<SolverLevel> levels = corpus((int)state.range(0));
    std::vector<double> best(levels.size(), 1e30);
    for (auto _ : state) {
        for (size_t i = 0; i < levels.size(); i++) {
            auto start = std::chrono::steady_clock::now();
            work(levels[i]);
            double taken = microseconds(start, std::chrono::steady_clock::now());
            best[i] = std::min(best[i], taken);
        }
    }
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["worst_us"] = sorted.back();
    state.counters["levels"] = (double)levels.size();
}

void decideCorpus(benchmark::State& state) {
    int solvable = 0;
    timeCorpus(state,
               [&](const SolverLevel& level) { solvable += solveLevel(&solver, level, nullptr); });
    state.counters["solvable_share"] = (double)solvable / (CorpusSize * (double)state.iterations());
}

void rateCorpus(benchmark::State& state) {
    static LevelFigures figures;
    timeCorpus(state, [](const SolverLevel& level) { rateLevel(&solver, level, &figures); });
}

void decideSlowLevel(benchmark::State& state) {
    SolverLevel level = fromRows(slowLevels[state.range(0)]);
    bool solvable = false;
    for (auto _ : state) {
        solvable = solveLevel(&solver, level, nullptr);
        benchmark::DoNotOptimize(solvable);
    }
    state.counters["solvable"] = solvable;
    state.counters["try"] =
        static_cast<int>(solver.settledBy); // 0 first choices .. 3 depth-first (solver.h)
}

} // namespace

BENCHMARK(decideCorpus)->DenseRange(2, 8)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(rateCorpus)->DenseRange(2, 8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(decideSlowLevel)->DenseRange(0, SlowLevels - 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
