// The benchmark programs' main: runs them as usual, then prints for every benchmark "X/args"
// that has a reference "X_Reference/args" measured in the same run the ratio of their CPU times
// (the machine may be shared; CPU time is what the work itself costs), of their medians when
// the benchmarks are repeated.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions the median stands for the benchmark, not its last repetition.
            if (run.run_type == Run::RT_Iteration && medians_.count(run.run_name.str()) == 0)
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
                medians_.insert(run.run_name.str());
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const auto& [name, time] : times_) {
            const std::string::size_type slash = name.find('/');
            const std::string base = name.substr(0, slash);
            const std::string args = slash == std::string::npos ? "" : name.substr(slash);
            auto ref = times_.find(base + "_Reference" + args);
            if (ref == times_.end() || ref->second <= 0)
                continue;
            if (!header) {
                std::printf("\nratio to the reference measured in this run:\n");
                header = true;
            }
            std::printf("  %-48s %6.2fx\n", name.c_str(), time / ref->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
