// A console reporter that also keeps each benchmark's time per iteration, in milliseconds, for
// the summary table a benchmark program prints at the end. With repetitions the median stands
// for the benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

// The median of values, leaving out NaN (a benchmark a run did not run); NaN when nothing is left.
inline double Median(std::vector<double> values) {
    values.erase(
        std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
        values.end());
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Milliseconds per iteration by benchmark ("BM_Read/1000"), as a summary reads them.
class BenchTimes {
public:
    void Set(const std::string& name, double ms) { ms_[name] = ms; }
    // The time of name/n, NaN when it did not run.
    double Time(const std::string& name, int n) const {
        auto it = ms_.find(name + "/" + std::to_string(n));
        return it == ms_.end() ? NAN : it->second;
    }
    // One "name time" line each, for a run in another process to hand its times back.
    bool Save(const std::string& path) const {
        std::ofstream out(path);
        out.precision(17);
        for (const auto& [name, ms] : ms_) {
            out << name << ' ' << ms << '\n';
        }
        return static_cast<bool>(out);
    }
    bool Load(const std::string& path) {
        std::ifstream in(path);
        std::string name;
        double ms;
        while (in >> name >> ms) {
            ms_[name] = ms;
        }
        return in.eof();
    }

private:
    std::map<std::string, double> ms_;
};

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
            times_.Set(name, run.GetAdjustedRealTime() /
                                 benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of name/n, NaN when it did not run.
    double Time(const std::string& name, int n) const { return times_.Time(name, n); }
    BenchTimes& Times() { return times_; }

private:
    BenchTimes times_;
    std::set<std::string> medians;
};
