#pragma once
// What every benchmark program shares: the command line it runs under and
// the medians its closing ratios are made of.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The program's command line with the defaults every benchmark runs under
// unless the line says otherwise: repetitions in random order
// (--benchmark_enable_random_interleaving), so that the two cases of a
// ratio are timed side by side while the shared machine's load comes and
// goes, and `repetitions` of each case.
class Arguments {
public:
    Arguments(int argc, char **argv, int repetitions = 5);
    Arguments(const Arguments &) = delete;
    Arguments &operator=(const Arguments &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char *> m_pointers;
    int m_argc = 0;
};

// Keeps, per benchmark, the median over its repetitions of its time per
// iteration and of each of its counters, and shows the runs as the console
// reporter does. A benchmark is named as registered, with its arguments
// ("BM_Report/sqlite/1000"), without the suffixes the library adds.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    bool has(const std::string &benchmark) const { return m_samples.count(benchmark) > 0; }
    // The median, in seconds, of the wall-clock time per iteration for a
    // case that times real time, else of the CPU time; 0 if not run.
    double time(const std::string &benchmark) const;
    // The median of a counter; 0 if not run.
    double counter(const std::string &benchmark, const std::string &name) const;
    int repetitions(const std::string &benchmark) const;

private:
    std::map<std::string, std::map<std::string, std::vector<double>>> m_samples;
};

double median(std::vector<double> values);

} // namespace bench
