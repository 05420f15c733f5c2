// A console reporter that also keeps each benchmark's time for the summary table a program
// prints after the run: milliseconds per iteration, the median when the benchmark repeats.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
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
                // With repetitions the median stands for the benchmark.
                if (run.aggregate_name != "median") {
                    continue;
                }
                medians_.insert(name);
            } else if (medians_.count(name) != 0) {
                continue;
            }
            // Milliseconds per iteration, whatever unit the benchmark prints in.
            times_[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of name/n ("BM_Read/1000"), NAN when it did not run.
    double Time(const std::string& name, int n) const {
        auto it = times_.find(name + "/" + std::to_string(n));
        return it == times_.end() ? NAN : it->second;
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};
