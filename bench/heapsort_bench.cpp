// The program's heapsort against the standard library's ways of sorting largest first.
// Every sort gets a fresh array from a pool of distinct random ones, so that no branch
// predictor can learn the input; restoring the arrays between sorts is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "../tests/program.h"

namespace {

// How many values a pool holds in all (512 KiB, thousands of small arrays, far more
// comparisons than a predictor's history holds), and the fewest arrays it has.
const std::size_t POOL_VALUES = 1 << 16;
const std::size_t POOL_ARRAYS_MIN = 64;

std::size_t pool_arrays(std::size_t n)
{
    return std::max(POOL_ARRAYS_MIN, POOL_VALUES / n);
}

// The pool for n: distinct random arrays of n doubles, one after the other, the same
// for every benchmark of that n.
const std::vector<double> &pool(std::size_t n)
{
    static std::vector<std::vector<double>> made(HEAP_MAX + 1);
    std::vector<double> &values = made[n];
    if (values.empty()) {
        std::mt19937_64 random(n);
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        values.resize(pool_arrays(n) * n);
        for (double &v : values)
            v = value(random);
    }
    return values;
}

// Sorts the pool's arrays one after the other in a working copy, cycling; the copy is
// restored with the timer paused once per round of the pool, so neither copying nor
// pausing counts against a sort.
template <class Sort> void run(benchmark::State &state, Sort sort)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> &values = pool(n);
    const std::size_t arrays = pool_arrays(n);
    std::vector<double> work(values.size());
    std::size_t next = arrays; // none left: restore first
    for (auto _ : state) {
        if (next == arrays) {
            state.PauseTiming();
            std::copy(values.begin(), values.end(), work.begin());
            next = 0;
            state.ResumeTiming();
        }
        double *array = work.data() + next++ * n;
        sort(array, n);
        benchmark::DoNotOptimize(array);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_heapsort(benchmark::State &state)
{
    run(state, [](double *work, std::size_t n) { heapsort(work, static_cast<int>(n)); });
}

// The same sort noted for a page, as with --html: each sort's record starts anew.
void BM_heapsort_page(benchmark::State &state)
{
    strona_plik = ARG("strona.html");
    run(state, [](double *work, std::size_t n) {
        zapisy_n = 0;
        kroki_n = 0;
        heapsort(work, static_cast<int>(n));
    });
    strona_plik = nullptr;
}

void BM_priority_queue(benchmark::State &state)
{
    run(state, [](double *work, std::size_t n) {
        std::priority_queue<double, std::vector<double>, std::greater<double>> queue;
        for (std::size_t i = 0; i < n; ++i)
            queue.push(work[i]);
        for (std::size_t i = n; i-- > 0;) {
            work[i] = queue.top();
            queue.pop();
        }
    });
}

void BM_sort_heap(benchmark::State &state)
{
    run(state, [](double *work, std::size_t n) {
        std::make_heap(work, work + n, std::greater<double>());
        std::sort_heap(work, work + n, std::greater<double>());
    });
}

void BM_std_sort(benchmark::State &state)
{
    run(state,
        [](double *work, std::size_t n) { std::sort(work, work + n, std::greater<double>()); });
}

} // namespace

BENCHMARK(BM_heapsort)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_heapsort_page)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_priority_queue)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_sort_heap)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_std_sort)->Arg(10)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
