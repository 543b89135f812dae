// Start-up: the application object with its main window built from its layout, shown and drawn
// once, against the floor of an empty Qt window of the same size shown and drawn once, on the
// offscreen platform. What every process pays once (starting the toolkit, reading the font
// database) is paid before both.
#include "AppDefs.h"
#include "Looper.h"
#include "PelkorApp.h"
#include "PelkorWindow.h"
#include "qt/ViewQt.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void BM_EmptyQtWindow(benchmark::State& state)
{
	for (auto _ : state) {
		QWidget window;
		window.resize(775, 513);
		window.show();
		QPixmap drawn = window.grab();
		benchmark::DoNotOptimize(drawn);
	}
}

void BM_PelkorStartup(benchmark::State& state)
{
	for (auto _ : state) {
		PELKOR_APP app;
		QPixmap drawn = WindowWidget(app.MainWindow())->grab();
		benchmark::DoNotOptimize(drawn);
		app.PostMessage(B_QUIT_REQUESTED);
		RunLoopersUntilIdle();
	}
}

BENCHMARK(BM_EmptyQtWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PelkorStartup)->Unit(benchmark::kMillisecond);

// Collects the fastest time of each benchmark so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for (const Run& run : runs) {
			double time = run.GetAdjustedRealTime();
			auto [it, added] = fBest.try_emplace(run.benchmark_name(), time);
			if (!added && time < it->second)
				it->second = time;
		}
		ConsoleReporter::ReportRuns(runs);
	}

	void PrintRatio() const
	{
		auto floor = fBest.find("BM_EmptyQtWindow");
		auto startup = fBest.find("BM_PelkorStartup");
		if (floor == fBest.end() || startup == fBest.end() || floor->second <= 0)
			return;
		std::printf("Ratio (time / time):\n  start-up / empty Qt window %10.2f\n",
		            startup->second / floor->second);
	}

private:
	std::map<std::string, double> fBest;
};

} // namespace

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	benchmark::Initialize(&argc, argv);
	// The toolkit and the font database start once per process, before either measurement.
	{
		PELKOR_APP warmUp;
		warmUp.PostMessage(B_QUIT_REQUESTED);
		RunLoopersUntilIdle();
	}
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	reporter.PrintRatio();
	benchmark::Shutdown();
	return 0;
}
