// The program's heapsort against the standard library's ways of sorting largest first,
// each on the same random doubles. Restoring the input between iterations is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "../tests/program.h"

namespace {

// The same n random doubles for every benchmark of that n.
const std::vector<double> &input(std::size_t n)
{
    static std::vector<std::vector<double>> made(HEAP_MAX + 1);
    std::vector<double> &values = made[n];
    if (values.size() != n) {
        std::mt19937_64 random(n);
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        values.resize(n);
        for (double &v : values)
            v = value(random);
    }
    return values;
}

// Sorts fresh copies of the input, one per iteration. The copies are made in batches
// with the timer paused, so that neither copying nor pausing counts: a batch of about
// 64 KiB stays in the cache.
template <class Sort> void run(benchmark::State &state, Sort sort)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> &values = input(n);
    const std::size_t copies = 8192 / n;
    std::vector<double> batch(copies * n);
    std::size_t next = copies; // none left: make a batch first
    for (auto _ : state) {
        if (next == copies) {
            state.PauseTiming();
            for (std::size_t c = 0; c < copies; ++c)
                std::copy(values.begin(), values.end(), batch.data() + c * n);
            next = 0;
            state.ResumeTiming();
        }
        double *work = batch.data() + next++ * n;
        sort(work, n);
        benchmark::DoNotOptimize(work);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_heapsort(benchmark::State &state)
{
    run(state, [](double *work, std::size_t n) { heapsort(work, static_cast<int>(n)); });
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
BENCHMARK(BM_priority_queue)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_sort_heap)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_std_sort)->Arg(10)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
