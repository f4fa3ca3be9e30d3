// The benchmark programs' main: runs them as usual, then prints for every benchmark "X/args"
// that has a reference "X_Reference/args" measured in the same run the ratio of their CPU times
// (the machine may be shared; CPU time is what the work itself costs). With repetitions, the
// medians are compared. For benchmarks that count a cost per object ("ns_per_object", the
// argument being the number of objects), it also prints how that cost grows from 1,000 objects
// to the largest count measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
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
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && medians_.count(name))
                continue;
            Measure& m = (median ? medians_ : iterations_)[name];
            m.cpu = run.GetAdjustedCPUTime();
            m.perObject = run.counters.count("ns_per_object") > 0;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, Measure> times = iterations_;
        for (const auto& [name, m] : medians_)
            times[name] = m;
        bool header = false;
        for (const auto& [name, m] : times) {
            const auto [base, args] = Split(name);
            auto ref = times.find(base + "_Reference" + args);
            if (ref == times.end() || ref->second.cpu <= 0)
                continue;
            if (!header) {
                std::printf("\nratio to the reference measured in this run:\n");
                header = true;
            }
            std::printf("  %-48s %6.2fx\n", name.c_str(), m.cpu / ref->second.cpu);
        }
        header = false;
        // Per family: the cost per object at its largest count against that at 1,000.
        std::map<std::string, std::pair<long, double>> largest;
        std::map<std::string, double> atThousand;
        for (const auto& [name, m] : times) {
            const auto [base, args] = Split(name);
            if (!m.perObject || args.size() < 2)
                continue;
            const long n = std::strtol(args.c_str() + 1, nullptr, 10);
            if (n <= 0)
                continue;
            const double perObject = m.cpu / static_cast<double>(n);
            if (n == 1000)
                atThousand[base] = perObject;
            if (n > largest[base].first)
                largest[base] = {n, perObject};
        }
        for (const auto& [base, perObject] : atThousand) {
            const auto& [n, top] = largest[base];
            if (n <= 1000 || perObject <= 0)
                continue;
            if (!header) {
                std::printf("\ncost per object against that at 1000 objects:\n");
                header = true;
            }
            const std::string label = base + "/" + std::to_string(n) + " vs /1000";
            std::printf("  %-48s %6.2fx\n", label.c_str(), top / perObject);
        }
    }

private:
    struct Measure {
        double cpu = 0;
        bool perObject = false;
    };
    static std::pair<std::string, std::string> Split(const std::string& name) {
        const std::string::size_type slash = name.find('/');
        if (slash == std::string::npos)
            return {name, ""};
        return {name.substr(0, slash), name.substr(slash)};
    }
    std::map<std::string, Measure> iterations_;
    std::map<std::string, Measure> medians_;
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
