// A console reporter that also keeps each benchmark's time per iteration, in milliseconds, for
// the summary table a benchmark program prints at the end. With repetitions the median stands
// for the benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // "BM_Read/1000", without the suffixes of repetitions and fixed iterations.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") {
                    continue;
                }
                medians.insert(name);
            } else if (medians.count(name) != 0) {
                continue;
            }
            // Milliseconds per iteration, whatever unit the benchmark prints in.
            times[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of name/n, NaN when it did not run.
    double Time(const std::string& name, int n) const {
        auto it = times.find(name + "/" + std::to_string(n));
        return it == times.end() ? NAN : it->second;
    }

private:
    std::map<std::string, double> times;
    std::set<std::string> medians;
};
