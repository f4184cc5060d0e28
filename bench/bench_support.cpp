/*
 * Completes the command line a benchmark program runs under and condenses its repetitions into
 * medians. Arguments has to be built before the library parses its flags. MedianReporter then
 * gathers samples while the library reports the runs, so its queries mean something only once the
 * runs are done. An unknown benchmark or counter reads as 0, not as an error.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <cstring>

namespace bench {

namespace {

// Matches the flag whole, bare or with a value: after n equal characters the next must be '=' or
// the end, so "--benchmark_repetitions_x" does not count.
bool given(int argc, char **argv, const char *flag)
{
    const size_t n = std::strlen(flag);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, n) == 0 && (argv[i][n] == '=' || argv[i][n] == '\0'))
            return true;
    }
    return false;
}

// The control character keeps the time apart from a counter that a benchmark calls "time".
const char kTimeKey[] = "\x01time";

} // namespace

Arguments::Arguments(int argc, char **argv, int repetitions)
{
    for (int i = 0; i < argc; ++i)
        m_strings.emplace_back(argv[i]);
    if (!given(argc, argv, "--benchmark_enable_random_interleaving"))
        m_strings.emplace_back("--benchmark_enable_random_interleaving=true");
    if (!given(argc, argv, "--benchmark_repetitions"))
        m_strings.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    // Pointers are taken only once m_strings is complete: a later append could reallocate it and
    // leave them dangling.
    for (std::string &s : m_strings)
        m_pointers.push_back(s.data());
    m_argc = int(m_strings.size());
    m_pointers.push_back(nullptr);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For 1, 2, 4, 9 this gives (2 + 4) / 2 = 3; for 1, 5, 9 the middle value, 5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void MedianReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &r : runs) {
        if (r.error_occurred)
            continue;
        std::string name = r.run_name.function_name;
        if (!r.run_name.args.empty())
            name += "/" + r.run_name.args;
        auto &samples = m_samples[name];
        // The library reports the aggregates after the repetitions, on
        // their own; only when the repetitions are not reported
        // (--benchmark_report_aggregates_only) does its median stand in.
        if (r.run_type == Run::RT_Aggregate && (!samples.empty() || r.aggregate_name != "median"))
            continue;
        const bool real = !r.run_name.time_type.empty();
        // The adjusted times are in the run's own unit; the division brings them to seconds, so
        // 2.5 ms becomes 2.5 / 1000 = 0.0025.
        const double perIteration = (real ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime())
                                    / benchmark::GetTimeUnitMultiplier(r.time_unit);
        samples[kTimeKey].push_back(perIteration);
        for (const auto &[counter, value] : r.counters)
            samples[counter].push_back(value.value);
    }
    ConsoleReporter::ReportRuns(runs);
}

double MedianReporter::time(const std::string &benchmark) const { return counter(benchmark, kTimeKey); }

double MedianReporter::counter(const std::string &benchmark, const std::string &name) const
{
    const auto found = m_samples.find(benchmark);
    if (found == m_samples.end())
        return 0;
    const auto values = found->second.find(name);
    return values == found->second.end() ? 0 : median(values->second);
}

int MedianReporter::repetitions(const std::string &benchmark) const
{
    const auto found = m_samples.find(benchmark);
    if (found == m_samples.end())
        return 0;
    const auto values = found->second.find(kTimeKey);
    return values == found->second.end() ? 0 : int(values->second.size());
}

} // namespace bench
