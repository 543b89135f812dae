// What play costs on the real main window, on the offscreen platform: a step of the drag
// outline of a 13-card group, a step of the keyboard's ring from pile to pile and a full
// repaint of 104 cards in 12 fanned piles, each against drawing one window-sized image; and a new game (shuffle, clear, deal 104 cards into 12 piles,
// up to the first painted frame) against building, painting and destroying the same 104 card
// views alone. The ratios are printed after the runs.
#include "AppDefs.h"
#include "Application.h"
#include "Card.h"
#include "Looper.h"
#include "MenuCodes.h"
#include "Message.h"
#include "PelkorApp.h"
#include "PelkorWindow.h"
#include "Pile.h"
#include "RatioReporter.h"
#include "Resources.h"
#include "Screenshot.h"
#include "TestInput.h"
#include "TypeCodes.h"
#include "Window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kWindowWidth = 999;
constexpr float kWindowHeight = 639;
constexpr int32 kPiles = 12;
constexpr BPoint kUp(0, 18);
constexpr BPoint kDown(0, 6);

PELKOR_APP* sApp = nullptr;

// The deal: one pile of 13 face-up cards (the dragged group), seven of 4 + 5, four of 3 + 4.
const char* DealString(int32 pile)
{
	if (pile == 0)
		return "#13u";
	return pile < 8 ? "#4d#5u" : "#3d#4u";
}

BPoint PilePlace(int32 pile)
{
	return BPoint(8 + 82 * float(pile), 8);
}

// Two standard decks in one: the standard deck's faces again under the ids of four more suits.
std::string DoubleDeck()
{
	const std::string standard = executable_folder() + "/../decks/standard.deck";
	BResources deck;
	if (Outcome read = deck.SetTo(standard); !read) {
		std::fprintf(stderr, "%s: %s\n", standard.c_str(), read.Reason().c_str());
		std::exit(1);
	}
	for (int32 id = 0; id < 52; id++) {
		size_t size = 0;
		auto bytes = static_cast<const uint8*>(deck.LoadResource(B_RAW_TYPE, id, &size));
		deck.AddResource(B_RAW_TYPE, id + 52, std::vector<uint8>(bytes, bytes + size));
	}
	deck.RemoveResource(B_INT32_TYPE, 1);
	const uint8 eightSuits[] = {8, 0, 0, 0};
	deck.AddResource(B_INT32_TYPE, 1, eightSuits);
	const std::string path =
	    (std::filesystem::temp_directory_path() / "pelkor-playbench.deck").string();
	if (Outcome written = deck.WriteTo(path); !written) {
		std::fprintf(stderr, "%s: %s\n", path.c_str(), written.Reason().c_str());
		std::exit(1);
	}
	return path;
}

// The main window at its largest, the double deck loaded, twelve piles made and dealt.
void SetUpTheGame()
{
	sApp = new PELKOR_APP;
	PelkorWindow* window = sApp->MainWindow();
	window->ResizeTo(kWindowWidth, kWindowHeight);
	BMessage load(kDeckChosen);
	entry_ref deck(DoubleDeck());
	load.AddRef("refs", &deck);
	sApp->PostMessage(&load);
	for (int32 i = 0; i < kPiles; i++) {
		pile_props props;
		props.dealstring = DealString(i);
		props.offsetup = kUp;
		props.offsetdown = kDown;
		BMessage request(kNewPile);
		request.AddMessage("pile props", props.Encapsulate().get());
		request.AddPoint("location", PilePlace(i));
		sApp->PostMessage(&request);
	}
	sApp->PostMessage(kGameNew);
	RunLoopersUntilIdle();
}

PILE* PileOf(int32 index)
{
	return dynamic_cast<PILE*>(sApp->MainWindow()->PlayField()->ChildAt(index));
}

// The floor: one image of the window's size drawn onto another, as a paint of the whole window
// at the least would.
void BM_WindowImage(benchmark::State& state)
{
	const QSize size(int(kWindowWidth) + 1, int(kWindowHeight) + 1);
	QImage target(size, QImage::Format_ARGB32_Premultiplied);
	QImage picture(size, QImage::Format_ARGB32_Premultiplied);
	picture.fill(QColor(0, 134, 0));
	for (auto _ : state) {
		QPainter painter(&target);
		painter.drawImage(0, 0, picture);
		painter.end();
		benchmark::DoNotOptimize(target.constBits());
	}
}

// One step of the pointer while the 13 cards of the first pile are dragged, the outline
// repainted where it was and where it is.
void BM_DragStep(benchmark::State& state)
{
	BWindow* window = sApp->MainWindow();
	CARD* bottom = PileOf(0)->CardAt(0);
	const BPoint grip = window->ConvertFromScreen(bottom->ConvertToScreen(BPoint(30, 8)));
	SimulatePress(window, grip);
	const BPoint steps[] = {{2, 0}, {0, 3}, {-2, 0}, {0, -3}};
	BPoint at = grip;
	size_t step = 0;
	for (auto _ : state) {
		at += steps[step++ % 4];
		SimulateMove(window, at);
		// The outline is shown at most once a screen refresh; here every step is shown, so
		// that each is measured with its paint.
		ShowDragOutlineNow(window);
		QCoreApplication::sendPostedEvents();
		PaintPendingNow(window);
	}
	SimulateRelease(window, at);
	RunLoopersUntilIdle();
}

// One arrow key typed on the play field, the ring moving to the next pile and back, up to the
// painted frame: only the two rectangles the ring leaves and enters are painted again.
void BM_KeyboardStep(benchmark::State& state)
{
	BWindow* window = sApp->MainWindow();
	BView* field = sApp->MainWindow()->PlayField();
	field->MakeFocus();
	// The first key only shows the ring.
	SimulateKey(window, TestKey::Right);
	RunLoopersUntilIdle();
	size_t step = 0;
	for (auto _ : state) {
		SimulateKey(window, step++ % 2 == 0 ? TestKey::Right : TestKey::Left);
		QCoreApplication::sendPostedEvents();
		PaintPendingNow(window);
	}
	RunLoopersUntilIdle();
}

// Every card, pile and the table painted again.
void BM_FullRepaint(benchmark::State& state)
{
	BView* field = sApp->MainWindow()->PlayField();
	for (auto _ : state) {
		field->Invalidate();
		QCoreApplication::sendPostedEvents();
		PaintPendingNow(field->Window());
	}
}

// Game > New as the application carries it out, then the frame that shows it.
void BM_NewGame(benchmark::State& state)
{
	for (auto _ : state) {
		sApp->PostMessage(kGameNew);
		RunLoopersUntilIdle();
		QCoreApplication::sendPostedEvents();
		PaintPendingNow(sApp->MainWindow());
	}
}

// The floor of a new game: the same 104 card views made, laid in twelve holders as the deal
// lays them, painted once, and destroyed.
void BM_CardViewsAlone(benchmark::State& state)
{
	auto* window = new BWindow(BRect(20, 20, 20 + kWindowWidth, 20 + kWindowHeight), "card views",
	                           B_TITLED_WINDOW, 0);
	auto* field = new BView(window->Bounds(), "field", B_FOLLOW_ALL, B_WILL_DRAW);
	field->SetViewColor(make_color(0, 134, 0));
	window->AddChild(field);
	std::vector<BView*> holders;
	for (int32 i = 0; i < kPiles; i++) {
		const BPoint at = PilePlace(i);
		auto* holder = new BView(BRect(at.x, at.y, at.x + 71, at.y + 96 + 12 * 18), "holder",
		                         B_FOLLOW_NONE, B_WILL_DRAW);
		holder->SetViewColor(B_TRANSPARENT_COLOR);
		field->AddChild(holder);
		holders.push_back(holder);
	}
	window->Show();
	RunLoopersUntilIdle();
	std::span<card_data> records = sApp->CurrentDeck()->Cards();
	const int32 perPile[] = {13, 9, 9, 9, 9, 9, 9, 9, 7, 7, 7, 7};
	for (auto _ : state) {
		size_t record = 0;
		for (int32 i = 0; i < kPiles; i++) {
			BPoint at(0, 0);
			for (int32 c = 0; c < perPile[i]; c++) {
				auto* card = new CARD(&records[record++], true);
				holders[size_t(i)]->AddChild(card);
				card->MoveTo(at);
				at += kUp;
			}
		}
		QCoreApplication::sendPostedEvents();
		PaintPendingNow(window);
		for (BView* holder : holders) {
			while (BView* card = holder->ChildAt(0))
				delete card;
		}
		RunLoopersUntilIdle();
	}
	window->Lock();
	window->Quit();
	RunLoopersUntilIdle();
}

BENCHMARK(BM_WindowImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyboardStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardViewsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewGame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	benchmark::Initialize(&argc, argv);
	SetUpTheGame();
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	std::printf("Ratio (time / floor):\n");
	reporter.PrintRatio("drag step / window-sized image", "BM_DragStep", "BM_WindowImage",
	                    "goal 2");
	reporter.PrintRatio("keyboard step / window-sized image", "BM_KeyboardStep", "BM_WindowImage",
	                    "goal 2");
	reporter.PrintRatio("full repaint / window-sized image", "BM_FullRepaint", "BM_WindowImage",
	                    "goal 10");
	reporter.PrintRatio("new game / 104 card views alone", "BM_NewGame", "BM_CardViewsAlone",
	                    "goal 2");
	sApp->PostMessage(B_QUIT_REQUESTED);
	RunLoopersUntilIdle();
	delete sApp;
	benchmark::Shutdown();
	return 0;
}
