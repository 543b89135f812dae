// The console report of a benchmark program, keeping each benchmark's fastest time per
// iteration (with --benchmark_repetitions=N the fastest repetition, the one least disturbed)
// so that the program can print its ratios against a floor measured in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for (const Run& run : runs) {
			if (run.run_type != Run::RT_Iteration || run.error_occurred)
				continue;
			const double time = run.GetAdjustedRealTime();
			auto [at, added] = fTimes.emplace(run.run_name.function_name, time);
			if (!added && time < at->second)
				at->second = time;
		}
		ConsoleReporter::ReportRuns(runs);
	}

	// Prints the time of `name` over the time of `floor`, with a note when given; nothing
	// when either did not run.
	void PrintRatio(const char* what, const char* name, const char* floor,
	                const char* note = nullptr) const
	{
		const auto time = fTimes.find(name);
		const auto base = fTimes.find(floor);
		if (time == fTimes.end() || base == fTimes.end() || base->second <= 0)
			return;
		std::printf("  %-40s %9.4f", what, time->second / base->second);
		if (note != nullptr)
			std::printf("  (%s)", note);
		std::printf("\n");
	}

private:
	std::map<std::string, double> fTimes;
};
