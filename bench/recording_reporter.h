// The console reporter of every benchmark here, keeping each benchmark's CPU
// time per iteration so that main can print its ratios and limits after the run.
#ifndef KELVORAN_BENCH_RECORDING_REPORTER_H
#define KELVORAN_BENCH_RECORDING_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class recording_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns_per_iteration;  // by benchmark name
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0)
                ns_per_iteration[r.benchmark_name()] = r.cpu_accumulated_time * 1e9 / r.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

#endif
