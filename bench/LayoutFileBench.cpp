// What opening and saving a layout costs through the real main window, on the offscreen
// platform with the standard deck loaded: layouts of 10, 100 and 300 piles, each opened from
// its file as the Layout > Open panel's reply asks (read, unflatten, check, destroy the old
// piles, build the new ones and load the rule table) and saved as the Save As panel's reply
// asks (archive every pile and the rule table, flatten, write through a new file renamed over
// the old one). Each is set against unflattening and flattening the same message in the same
// run, from memory and from or into a file the way the game reads and writes every file, and
// saving also against writing its bytes alone. The ratios are printed after the runs.
//
// Writing a file waits for the disk (fsync) before it renames the new file over the old, so
// that a crash never leaves a layout half written; that wait is most of a save of a small
// layout. To tell it from the rest, the bytes are also written without the fsync, and the
// whole save is also run on a memory file system (/dev/shm), where the same code runs and
// the fsync returns at once: the save without the disk write.
#include "AppDefs.h"
#include "Application.h"
#include "File.h"
#include "Looper.h"
#include "MenuCodes.h"
#include "Message.h"
#include "PelkorApp.h"
#include "PelkorWindow.h"
#include "PileProps.h"
#include "RatioReporter.h"
#include "RuleCodes.h"
#include "TransRules.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32 kSizes[] = {10, 100, 300};

PELKOR_APP* sApp = nullptr;

std::filesystem::path Folder()
{
	return std::filesystem::temp_directory_path()
	       / ("pelkor-layoutbench-" + std::to_string(getpid()));
}

// A folder on a memory file system, or an empty path where there is none.
std::filesystem::path MemoryFolder()
{
	std::error_code error;
	if (!std::filesystem::is_directory("/dev/shm", error))
		return {};
	return std::filesystem::path("/dev/shm") / ("pelkor-layoutbench-" + std::to_string(getpid()));
}

std::string LayoutPath(int32 piles)
{
	return (Folder() / (std::to_string(piles) + ".layout")).string();
}

std::string SavedPath(int32 piles)
{
	return (Folder() / (std::to_string(piles) + "-saved.layout")).string();
}

std::string ReadBytes(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream bytes;
	bytes << file.rdbuf();
	return bytes.str();
}

// A pile as the sample games have them: an ID, a deal string, fanned offsets, what it takes
// when empty and an ordering.
BMessage PileArchive(int32 index)
{
	pile_props props;
	props.IDstring = "Column " + std::to_string(index + 1);
	props.dealstring = "#2d#1u";
	props.offsetup = BPoint(0, 18);
	props.offsetdown = BPoint(0, 6);
	props.emptyacceptvalue = {12};
	props.emptyacceptsuit = {0, 1, 2, 3};
	props.ordering = std::make_unique<order_props>();
	props.ordering->valuesteps = {-1};
	props.ordering->suitsteps = {1, -1, 3, -3};
	BMessage archive;
	archive.AddString("class", "PILE");
	archive.AddMessage("pile props", props.Encapsulate().get());
	const float x = 8 + 20 * float(index % 40);
	const float y = 8 + 12 * float(index / 40);
	archive.AddRect("frame", BRect(x, y, x + 71, y + 96));
	return archive;
}

// Most cells of a game's table keep the default rule; about a third forbid the move and a few
// carry counts of their own.
TRANSRULES CellRule(int32 to, int32 from)
{
	TRANSRULES rule;
	if ((to + 2 * from) % 3 == 0)
		rule.enable = false;
	else if ((to + from) % 7 == 0)
		rule.maxcards = 1;
	return rule;
}

// A layout of that many piles, written once, then opened and saved by the window so that the
// file the benchmarks open is one the game writes.
void WriteLayout(int32 piles)
{
	BMessage layout(FourCC("LySv"));
	layout.AddInt16("numpiles", int16(piles));
	for (int32 to = 0; to < piles; to++) {
		for (int32 from = 0; from < piles; from++)
			layout.AddMessage("rule", CellRule(to, from).Encapsulate().get());
	}
	for (int32 i = 0; i < piles; i++) {
		const BMessage archive = PileArchive(i);
		layout.AddMessage("Pile", &archive);
	}
	const std::vector<char> bytes = layout.Flatten();
	std::ofstream(LayoutPath(piles), std::ios::binary)
	    .write(bytes.data(), std::streamsize(bytes.size()));
}

// The most a file of 16 MiB can ask the game to build: as many piles as a rule section of
// empty rule messages lets it hold, each pile archive naming only its class.
constexpr int32 kHostilePiles = 1150;

void WriteHostileLayout()
{
	BMessage layout(FourCC("LySv"));
	layout.AddInt16("numpiles", int16(kHostilePiles));
	const BMessage empty;
	for (int64 k = 0; k < int64(kHostilePiles) * kHostilePiles; k++)
		layout.AddMessage("rule", &empty);
	BMessage archive;
	archive.AddString("class", "PILE");
	for (int32 i = 0; i < kHostilePiles; i++)
		layout.AddMessage("Pile", &archive);
	const std::vector<char> bytes = layout.Flatten();
	std::ofstream(LayoutPath(kHostilePiles), std::ios::binary)
	    .write(bytes.data(), std::streamsize(bytes.size()));
}

void OpenLayout(const std::string& path)
{
	BMessage reply(kLayoutToOpen);
	entry_ref ref(path);
	reply.AddRef("refs", &ref);
	sApp->MainWindow()->PostMessage(&reply);
	RunLoopersUntilIdle();
}

void SaveLayout(const std::string& path)
{
	BMessage reply(kLayoutToSave);
	entry_ref folder(std::filesystem::path(path).parent_path().string());
	reply.AddRef("directory", &folder);
	reply.AddString("name", std::filesystem::path(path).filename().string());
	sApp->MainWindow()->PostMessage(&reply);
	RunLoopersUntilIdle();
}

void SetUp()
{
	std::filesystem::create_directories(Folder());
	if (!MemoryFolder().empty())
		std::filesystem::create_directories(MemoryFolder());
	sApp = new PELKOR_APP;
	BMessage load(kDeckChosen);
	entry_ref deck(executable_folder() + "/../decks/standard.deck");
	load.AddRef("refs", &deck);
	sApp->PostMessage(&load);
	RunLoopersUntilIdle();
	if (sApp->CurrentDeck() == nullptr) {
		std::fprintf(stderr, "%s: the standard deck did not load\n", deck.path.c_str());
		std::exit(1);
	}
	for (int32 piles : kSizes) {
		WriteLayout(piles);
		OpenLayout(LayoutPath(piles));
		if (sApp->MainWindow()->PlayField()->CountChildren() != piles) {
			std::fprintf(stderr, "%s did not open\n", LayoutPath(piles).c_str());
			std::exit(1);
		}
		SaveLayout(LayoutPath(piles));
	}
	WriteHostileLayout();
}

void BM_Open(benchmark::State& state, int32 piles)
{
	const std::string path = LayoutPath(piles);
	for (auto _ : state)
		OpenLayout(path);
	state.counters["piles"] = double(sApp->MainWindow()->PlayField()->CountChildren());
}

void BM_Unflatten(benchmark::State& state, int32 piles)
{
	const std::string bytes = ReadBytes(LayoutPath(piles));
	for (auto _ : state) {
		BMessage message;
		benchmark::DoNotOptimize(message.Unflatten(bytes.data(), bytes.size()));
	}
	state.counters["bytes"] = double(bytes.size());
}

void BM_Save(benchmark::State& state, int32 piles)
{
	OpenLayout(LayoutPath(piles));
	const std::string path = SavedPath(piles);
	for (auto _ : state)
		SaveLayout(path);
}

void BM_Flatten(benchmark::State& state, int32 piles)
{
	const std::string bytes = ReadBytes(LayoutPath(piles));
	BMessage message;
	message.Unflatten(bytes.data(), bytes.size());
	for (auto _ : state)
		benchmark::DoNotOptimize(message.Flatten());
}

// The plain reading of the same message from its file, which opening adds the game's work to.
void BM_UnflattenFromFile(benchmark::State& state, int32 piles)
{
	const std::string path = LayoutPath(piles);
	for (auto _ : state) {
		BFile file(path.c_str(), B_READ_ONLY);
		BMessage message;
		benchmark::DoNotOptimize(message.Unflatten(&file));
	}
}

// The plain writing of the same message into a file, the way the game writes every file (a
// new file made safe on disk, then renamed over the old), which saving adds the game's work
// to. `folder` is where the file is written.
void FlattenIntoFile(benchmark::State& state, int32 piles, const std::filesystem::path& folder)
{
	const std::string bytes = ReadBytes(LayoutPath(piles));
	BMessage message;
	message.Unflatten(bytes.data(), bytes.size());
	const std::string path = (folder / (std::to_string(piles) + "-flattened.layout")).string();
	for (auto _ : state) {
		BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		if (message.Flatten(&file) != B_OK || file.Commit() != B_OK) {
			state.SkipWithError("the message could not be written");
			return;
		}
	}
}

void BM_FlattenIntoFile(benchmark::State& state, int32 piles)
{
	FlattenIntoFile(state, piles, Folder());
}

void BM_FlattenIntoFileInMemory(benchmark::State& state, int32 piles)
{
	if (MemoryFolder().empty()) {
		state.SkipWithError("there is no memory file system at /dev/shm");
		return;
	}
	FlattenIntoFile(state, piles, MemoryFolder());
}

// The part of saving that is the file system's: a new file written and renamed over the old.
void BM_WriteBytes(benchmark::State& state, int32 piles)
{
	const std::string bytes = ReadBytes(LayoutPath(piles));
	const std::string path = SavedPath(piles);
	for (auto _ : state)
		benchmark::DoNotOptimize(BFile::WriteAll(path.c_str(), bytes.data(), bytes.size()));
}

// The same as the core kit's writer (a new file renamed over the old) without waiting for
// the disk: what the fsync costs is the difference.
void BM_WriteBytesNoSync(benchmark::State& state, int32 piles)
{
	const std::string bytes = ReadBytes(LayoutPath(piles));
	const std::string path = SavedPath(piles);
	const std::string temporary = path + ".nosync";
	for (auto _ : state) {
		const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		const bool written =
		    fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
		if (fd < 0 || ::close(fd) != 0 || !written
		    || ::rename(temporary.c_str(), path.c_str()) != 0) {
			state.SkipWithError("the bytes could not be written");
			return;
		}
	}
}

// The whole save through the window onto a memory file system: no disk write.
void BM_SaveInMemory(benchmark::State& state, int32 piles)
{
	if (MemoryFolder().empty()) {
		state.SkipWithError("there is no memory file system at /dev/shm");
		return;
	}
	OpenLayout(LayoutPath(piles));
	const std::string path = (MemoryFolder() / (std::to_string(piles) + "-saved.layout")).string();
	for (auto _ : state)
		SaveLayout(path);
}

// Opening the largest layout that 16 MiB can describe, and unflattening it.
void BM_OpenHostile(benchmark::State& state)
{
	BM_Open(state, kHostilePiles);
}

void BM_UnflattenHostile(benchmark::State& state)
{
	BM_Unflatten(state, kHostilePiles);
}

std::string Name(const char* what, int32 piles)
{
	return std::string("BM_") + what + std::to_string(piles);
}

void Register()
{
	using Function = void (*)(benchmark::State&, int32);
	const std::pair<const char*, Function> benchmarks[] = {
	    {"Unflatten", BM_Unflatten},
	    {"UnflattenFromFile", BM_UnflattenFromFile},
	    {"Open", BM_Open},
	    {"Flatten", BM_Flatten},
	    {"FlattenIntoFile", BM_FlattenIntoFile},
	    {"FlattenIntoFileInMemory", BM_FlattenIntoFileInMemory},
	    {"WriteBytes", BM_WriteBytes},
	    {"WriteBytesNoSync", BM_WriteBytesNoSync},
	    {"Save", BM_Save},
	    {"SaveInMemory", BM_SaveInMemory},
	};
	for (int32 piles : kSizes) {
		for (const auto& [what, function] : benchmarks) {
			benchmark::RegisterBenchmark(Name(what, piles).c_str(), function, piles)
			    ->Unit(benchmark::kMicrosecond);
		}
	}
	benchmark::RegisterBenchmark("BM_UnflattenHostile", BM_UnflattenHostile)
	    ->Unit(benchmark::kMillisecond);
	benchmark::RegisterBenchmark("BM_OpenHostile", BM_OpenHostile)
	    ->Unit(benchmark::kMillisecond)
	    ->Iterations(3);
}

void PrintRatios(const RatioReporter& reporter)
{
	std::printf("Ratio (time / floor):\n");
	for (int32 piles : kSizes) {
		const std::string size = std::to_string(piles) + " piles";
		reporter.PrintRatio(("open / unflatten, " + size).c_str(), Name("Open", piles).c_str(),
		                    Name("Unflatten", piles).c_str(), "goal 2");
		reporter.PrintRatio(("open / unflatten from its file, " + size).c_str(),
		                    Name("Open", piles).c_str(), Name("UnflattenFromFile", piles).c_str());
		reporter.PrintRatio(("save / flatten, " + size).c_str(), Name("Save", piles).c_str(),
		                    Name("Flatten", piles).c_str(), "goal 2");
		reporter.PrintRatio(("save / flatten into a file, " + size).c_str(),
		                    Name("Save", piles).c_str(), Name("FlattenIntoFile", piles).c_str());
		reporter.PrintRatio(("save / flatten into a file, both on /dev/shm, " + size).c_str(),
		                    Name("SaveInMemory", piles).c_str(),
		                    Name("FlattenIntoFileInMemory", piles).c_str());
		reporter.PrintRatio(("save / writing its bytes, " + size).c_str(),
		                    Name("Save", piles).c_str(), Name("WriteBytes", piles).c_str());
		reporter.PrintRatio(("writing its bytes / without fsync, " + size).c_str(),
		                    Name("WriteBytes", piles).c_str(),
		                    Name("WriteBytesNoSync", piles).c_str());
		reporter.PrintRatio(("save without disk write / flatten, " + size).c_str(),
		                    Name("SaveInMemory", piles).c_str(), Name("Flatten", piles).c_str(),
		                    "on /dev/shm");
	}
	reporter.PrintRatio("open / unflatten, largest 16 MiB layout", "BM_OpenHostile",
	                    "BM_UnflattenHostile");
}

} // namespace

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	benchmark::Initialize(&argc, argv);
	SetUp();
	Register();
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintRatios(reporter);
	sApp->PostMessage(B_QUIT_REQUESTED);
	RunLoopersUntilIdle();
	delete sApp;
	std::error_code ignored;
	std::filesystem::remove_all(Folder(), ignored);
	if (!MemoryFolder().empty())
		std::filesystem::remove_all(MemoryFolder(), ignored);
	benchmark::Shutdown();
	return 0;
}
