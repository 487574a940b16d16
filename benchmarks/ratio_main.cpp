// The main of the benchmarks that measure our code against an anchor: a benchmark
// "<case>_ours" pairs with "<case>_anchor" (same arguments), and after the runs the ratio of
// their median CPU times is printed. CPU time leaves out the waits of a busy machine, and
// repetitions are interleaved in random order so that load slows both sides alike; flags
// given on the command line override these defaults.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

struct medians
{
    double ours = 0.0;
    double anchor = 0.0;
};

class ratio_reporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, medians> cases;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // A single repetition reports no aggregates: its one time is the median.
            bool median = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
            if (!median || run.error_occurred)
                continue;
            take(run, "_ours", &medians::ours);
            take(run, "_anchor", &medians::anchor);
        }
    }

    void print_ratios() const
    {
        std::printf("\nratio = ours / anchor, median CPU times\n");
        for (const auto& [name, m] : cases)
        {
            if (m.ours > 0.0 && m.anchor > 0.0)
                std::printf("%-40s %8.2f\n", name.c_str(), m.ours / m.anchor);
        }
    }

private:
    void take(const Run& run, const std::string& suffix, double medians::*side)
    {
        const std::string& name = run.run_name.function_name;
        if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            return;
        std::string key = name.substr(0, name.size() - suffix.size());
        if (!run.run_name.args.empty())
            key += "/" + run.run_name.args;
        // Times in seconds, whatever unit each benchmark reports in.
        double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        cases[key].*side = seconds;
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = {argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
