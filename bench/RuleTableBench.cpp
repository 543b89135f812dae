// The rule table of a 1,000-pile layout (a million cells): growing it, writing and looking up
// every cell, saving it into a message and loading it back, each against the floor of a
// million plain allocations and copies of a default rule in the same run. The ratios are
// printed after the runs.
#include "Message.h"
#include "RatioReporter.h"
#include "RuleTable.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32 kPiles = 1000;
constexpr int64 kCells = int64(kPiles) * kPiles;

// The table sees piles only as addresses.
const void* PileAddress(int32 index)
{
	static std::vector<char> piles(kPiles);
	return &piles[size_t(index)];
}

RuleTable GrownTable()
{
	RuleTable table;
	for (int32 i = 0; i < kPiles; i++)
		table.AddPile(PileAddress(i));
	return table;
}

// A rule that is not the default, so that every cell written holds a rule of its own.
TRANSRULES CellRule(int32 to, int32 from)
{
	TRANSRULES rule;
	rule.enable = (to + from) % 3 != 0;
	rule.behavior = kFriendlyCleanDragging;
	rule.mincards = 1;
	rule.maxcards = (to * 7 + from) % 13 + 1;
	return rule;
}

void WriteEveryCell(RuleTable& table)
{
	for (int32 to = 0; to < kPiles; to++) {
		for (int32 from = 0; from < kPiles; from++)
			table.SetRule(to, from, std::make_unique<TRANSRULES>(CellRule(to, from)));
	}
}

const RuleTable& FullTable()
{
	static const RuleTable table = [] {
		RuleTable full = GrownTable();
		WriteEveryCell(full);
		return full;
	}();
	return table;
}

const BMessage& SavedTable()
{
	static const BMessage message = [] {
		BMessage saved(kRuleLoad);
		saved.AddInt16("numpiles", kPiles);
		if (FullTable().SaveRules(saved) != B_OK)
			std::abort();
		return saved;
	}();
	return message;
}

void SetCells(benchmark::State& state)
{
	state.SetItemsProcessed(int64_t(state.iterations()) * kCells);
}

// The floor: a million default rules allocated, copied and released.
void BM_Floor(benchmark::State& state)
{
	const TRANSRULES defaultRule;
	for (auto _ : state) {
		std::vector<std::unique_ptr<TRANSRULES>> rules;
		rules.reserve(size_t(kCells));
		for (int64 i = 0; i < kCells; i++)
			rules.push_back(std::make_unique<TRANSRULES>(defaultRule));
		benchmark::DoNotOptimize(rules.data());
	}
	SetCells(state);
}

void BM_Grow(benchmark::State& state)
{
	for (auto _ : state) {
		RuleTable table = GrownTable();
		benchmark::DoNotOptimize(&table);
	}
	SetCells(state);
}

void BM_GrowAndWriteEveryCell(benchmark::State& state)
{
	for (auto _ : state) {
		RuleTable table = GrownTable();
		WriteEveryCell(table);
		benchmark::DoNotOptimize(&table);
	}
	SetCells(state);
}

void BM_LookUpEveryCell(benchmark::State& state)
{
	const RuleTable& table = FullTable();
	for (auto _ : state) {
		int64 sum = 0;
		RuleCursor cursor;
		int rowpos = -1;
		for (int32 to = 0; to < kPiles; to++) {
			int colpos = -1;
			for (int32 from = 0; from < kPiles; from++)
				sum += table.get_rules(to, from, cursor, rowpos, colpos)->maxcards;
		}
		benchmark::DoNotOptimize(sum);
	}
	SetCells(state);
}

void SaveEachTime(benchmark::State& state, const RuleTable& table)
{
	for (auto _ : state) {
		BMessage message(kRuleSave);
		if (table.SaveRules(message) != B_OK)
			state.SkipWithError("SaveRules failed");
		benchmark::DoNotOptimize(&message);
	}
	SetCells(state);
}

void BM_Save(benchmark::State& state)
{
	SaveEachTime(state, FullTable());
}

void BM_SaveDefaults(benchmark::State& state)
{
	SaveEachTime(state, GrownTable());
}

void BM_Load(benchmark::State& state)
{
	const BMessage& message = SavedTable();
	RuleTable table = GrownTable();
	for (auto _ : state) {
		table.LoadRules(message);
		benchmark::DoNotOptimize(&table);
	}
	if (!(*table.Rule(kPiles - 1, 3) == CellRule(kPiles - 1, 3)))
		state.SkipWithError("LoadRules did not restore the table");
	SetCells(state);
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowAndWriteEveryCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpEveryCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	std::printf("Rule table of %d piles (%lld cells); floor: %lld allocated copies of a "
	            "default rule\n",
	            kPiles, static_cast<long long>(kCells), static_cast<long long>(kCells));
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	std::printf("Ratios (time / floor):\n");
	reporter.PrintRatio("grow to 1,000 piles", "BM_Grow", "BM_Floor");
	reporter.PrintRatio("grow and write every cell", "BM_GrowAndWriteEveryCell", "BM_Floor");
	reporter.PrintRatio("look up every cell", "BM_LookUpEveryCell", "BM_Floor");
	reporter.PrintRatio("save (RlSv), every cell written", "BM_Save", "BM_Floor");
	reporter.PrintRatio("save (RlSv), every cell default", "BM_SaveDefaults", "BM_Floor");
	reporter.PrintRatio("load (RlLd)", "BM_Load", "BM_Floor");
	return 0;
}
