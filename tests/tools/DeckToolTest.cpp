// pelkor-deck run as a user runs it: the drawn standard deck, SVG decks of both id forms
// (plain and gzip-compressed) with colours that expose a swapped suit or value, and bad input.
#include "Bitmap.h"
#include "Deck.h"
#include "Resources.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string ToolPath()
{
	if (const char* build = std::getenv("PELKOR_BUILD_DIR"))
		return std::string(build) + "/pelkor-deck";
	// Run by hand: the tests land in build/tests, the tools in build.
	char self[4096];
	ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
	std::string path(self, length > 0 ? size_t(length) : 0);
	return path.substr(0, path.rfind('/')) + "/../pelkor-deck";
}

std::string Folder()
{
	static std::string folder = [] {
		std::string made = testing::TempDir() + "pelkor-deck-test-XXXXXX";
		return std::string(mkdtemp(made.data()));
	}();
	return folder;
}

std::string TempPath(const std::string& name)
{
	return Folder() + "/" + name;
}

std::string ReadText(const std::string& path)
{
	std::ifstream file(path);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

struct ToolRun {
	int status;
	std::string out;
	std::string err;
};

// Runs the tool with arguments (simple words, no quoting needed).
ToolRun RunTool(const std::string& arguments)
{
	std::string out = TempPath("stdout"), err = TempPath("stderr");
	std::string command = "'" + ToolPath() + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
	int status = std::system(command.c_str());
	return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

void WriteText(const std::string& path, const std::string& text)
{
	std::ofstream(path) << text;
}

std::string Gzipped(const std::string& path)
{
	std::string compressed = path + "z";
	std::string command = "gzip -c '" + path + "' >'" + compressed + "'";
	EXPECT_EQ(std::system(command.c_str()), 0);
	return compressed;
}

struct LoadedDeck {
	std::unique_ptr<DECK> deck;
	std::unique_ptr<BBitmap> empty, cont, stop;
};

LoadedDeck LoadDeckFile(const std::string& path)
{
	BResources resources;
	Outcome opened = resources.SetTo(path);
	EXPECT_TRUE(opened.IsOk()) << opened.Reason();
	LoadedDeck loaded;
	auto deck = DECK::Load(resources, &loaded.empty, &loaded.cont, &loaded.stop);
	EXPECT_TRUE(deck.IsOk()) << (deck.IsOk() ? "" : deck.Reason());
	if (deck.IsOk())
		loaded.deck = deck.TakeValue();
	return loaded;
}

// SVG fixtures: every card a plain rectangle of its own colour.
const char* const kSuits[] = {"club", "diamond", "spade", "heart"};
const char* const kValues[] = {"1", "2", "3",  "4",    "5",     "6",   "7",
                               "8", "9", "10", "jack", "queen", "king"};

rgb_color CardColor(int suit, int value)
{
	return make_color(uint8(30 + suit * 60), uint8(20 + value * 17), uint8(240 - value * 15));
}
const rgb_color kBackColor = make_color(12, 200, 34);

std::string Hex(rgb_color color)
{
	char text[8];
	std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
	return text;
}

std::string Rect(const std::string& id, double x, double y, double w, double h, rgb_color color)
{
	std::ostringstream text;
	text << "<rect id='" << id << "' x='" << x << "' y='" << y << "' width='" << w << "' height='"
	     << h << "' fill='" << Hex(color) << "'/>\n";
	return text.str();
}

// KDE form: one element per card, named value_suit, cards of 50 x 70 scattered over the
// document inside a shifted group, the back among them.
std::string KdeDeckSvg()
{
	std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='500'>\n"
	                  "<g transform='translate(7,5)'>\n";
	for (int suit = 0; suit < 4; suit++) {
		for (int value = 0; value < 13; value++) {
			std::string id = std::string(kValues[value]) + "_" + kSuits[suit];
			// Suits in reverse rows, so that a tool placing cards by position goes wrong.
			svg += "<g id='" + id + "'>"
			       + Rect(id + "-face", value * 60, (3 - suit) * 80, 50, 70, CardColor(suit, value))
			       + "</g>\n";
		}
	}
	svg += Rect("back", 800, 400, 50, 70, kBackColor) + "</g>\n</svg>\n";
	return svg;
}

// GNOME form: cards on a 13 x 5 grid of 40 x 56 cells over the whole document, each cut out
// of its cell; rows in an order of their own, the back in the fifth row, and the document's
// origin moved off zero.
std::string GnomeDeckSvg()
{
	const int rowOfSuit[] = {2, 0, 3, 1};
	std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='520' height='280' "
	                  "viewBox='10 20 520 280'>\n";
	for (int suit = 0; suit < 4; suit++) {
		for (int value = 0; value < 13; value++) {
			std::string id = std::string(kSuits[suit]) + "_" + kValues[value];
			svg += Rect(id, 10 + value * 40 + 2, 20 + rowOfSuit[suit] * 56 + 2, 36, 52,
			            CardColor(suit, value));
		}
	}
	svg += Rect("back", 10 + 2 * 40 + 2, 20 + 4 * 56 + 2, 36, 52, kBackColor) + "</svg>\n";
	return svg;
}

bool Near(rgb_color a, rgb_color b)
{
	return std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2
	       && std::abs(a.blue - b.blue) <= 2 && a.alpha == 255 && b.alpha == 255;
}

// Every face shows its own card's colour at its centre, and the back the back's.
void ExpectCardsInPlace(const DECK& deck)
{
	ASSERT_EQ(deck.CountCards(), 52);
	for (const card_data& card : deck.Cards()) {
		rgb_color centre = card.face->PixelAt(card.face->Width() / 2, card.face->Height() / 2);
		EXPECT_TRUE(Near(centre, CardColor(card.suit, card.value)))
		    << "suit " << card.suit << " value " << card.value;
	}
	const BBitmap& back = *deck.Cards()[0].back;
	EXPECT_TRUE(Near(back.PixelAt(back.Width() / 2, back.Height() / 2), kBackColor));
}

} // namespace

TEST(DeckToolTest, DrawsACompleteStandardDeck)
{
	std::string path = TempPath("standard.deck");
	ToolRun run = RunTool("draw " + path);
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(run.err, "");
	LoadedDeck loaded = LoadDeckFile(path);
	ASSERT_TRUE(loaded.deck);
	EXPECT_EQ(loaded.deck->get_info(), (deck_info{13, 4, 71, 96}));
	for (const card_data& card : loaded.deck->Cards()) {
		ASSERT_EQ(card.face->Bounds(), BRect(0, 0, 70, 95));
		// Rounded corners: transparent outside, opaque card inside.
		EXPECT_EQ(card.face->PixelAt(0, 0).alpha, 0);
		EXPECT_EQ(card.face->PixelAt(70, 95).alpha, 0);
		EXPECT_EQ(card.face->PixelAt(35, 3).alpha, 255);
	}
	// The aces' big centre pip carries the suit's colour: red for 1 and 3, black for 0 and 2.
	for (int suit = 0; suit < 4; suit++) {
		rgb_color pip = loaded.deck->Cards()[suit * 13].face->PixelAt(35, 48);
		bool red = pip.red > 150 && pip.green < 80;
		bool black = pip.red < 60 && pip.green < 60 && pip.blue < 60;
		EXPECT_TRUE(suit % 2 == 1 ? red : black) << "ace of suit " << suit;
	}
	ASSERT_TRUE(loaded.empty && loaded.cont && loaded.stop);
	EXPECT_EQ(loaded.empty->Bounds(), BRect(0, 0, 70, 95));
	// The empty-pile marker lets the table show through.
	EXPECT_LT(loaded.empty->PixelAt(35, 20).alpha, 128);
}

TEST(DeckToolTest, DrawsAtOtherSizes)
{
	std::string path = TempPath("large.deck");
	ASSERT_EQ(RunTool("draw --size 142x192 " + path).status, 0);
	LoadedDeck loaded = LoadDeckFile(path);
	ASSERT_TRUE(loaded.deck);
	EXPECT_EQ(loaded.deck->get_info(), (deck_info{13, 4, 142, 192}));
	EXPECT_EQ(loaded.deck->Cards()[51].face->Bounds(), BRect(0, 0, 141, 191));
}

TEST(DeckToolTest, InfoListsDimensionsAndResources)
{
	std::string path = TempPath("info.deck");
	ASSERT_EQ(RunTool("draw " + path).status, 0);
	ToolRun run = RunTool("info " + path);
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_NE(run.out.find("4 suits x 13 values, cards 71 x 96"), std::string::npos) << run.out;
	for (const char* name : {"LONG 3", "CBck 0", "PBck 2", "RAWT 0", "RAWT 51"})
		EXPECT_NE(run.out.find(name), std::string::npos) << name;
	EXPECT_EQ(run.out.find("RAWT 52"), std::string::npos);
}

TEST(DeckToolTest, ImportsKdeDecksPlainAndCompressed)
{
	std::string svg = TempPath("kde.svg");
	WriteText(svg, KdeDeckSvg());
	for (const std::string& source : {svg, Gzipped(svg)}) {
		SCOPED_TRACE(source);
		std::string path = TempPath("kde.deck");
		ToolRun run = RunTool("import-svg " + source + " " + path);
		ASSERT_EQ(run.status, 0) << run.err;
		LoadedDeck loaded = LoadDeckFile(path);
		ASSERT_TRUE(loaded.deck);
		// The card shape is the back's: 50 x 70 drawn 96 high.
		EXPECT_EQ(loaded.deck->get_info(), (deck_info{13, 4, 69, 96}));
		ExpectCardsInPlace(*loaded.deck);
		ASSERT_TRUE(loaded.empty && loaded.cont && loaded.stop);
	}
}

TEST(DeckToolTest, ImportsGnomeThemesPlainAndCompressed)
{
	std::string svg = TempPath("gnome.svg");
	WriteText(svg, GnomeDeckSvg());
	for (const std::string& source : {svg, Gzipped(svg)}) {
		SCOPED_TRACE(source);
		std::string path = TempPath("gnome.deck");
		ToolRun run = RunTool("import-svg --height 112 " + source + " " + path);
		ASSERT_EQ(run.status, 0) << run.err;
		LoadedDeck loaded = LoadDeckFile(path);
		ASSERT_TRUE(loaded.deck);
		// A grid cell is 40 x 56.
		EXPECT_EQ(loaded.deck->get_info(), (deck_info{13, 4, 80, 112}));
		ExpectCardsInPlace(*loaded.deck);
	}
}

TEST(DeckToolTest, BadInputGivesOneLineNamingTheFile)
{
	std::string notSvg = TempPath("not.svg"), noCards = TempPath("nocards.svg");
	std::string missingCard = TempPath("missing.svg"), notDeck = TempPath("not.deck");
	WriteText(notSvg, "plain text, not a drawing\n");
	WriteText(noCards, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>\n");
	std::string kde = KdeDeckSvg();
	kde.replace(kde.find("id='queen_heart'"), 16, "id='queen_hear'");
	WriteText(missingCard, kde);
	// A back 50 times wider than high: cards 96 high would be 4800 wide, wider than a deck
	// may hold.
	std::string flatBack = TempPath("flatback.svg");
	std::string flat = KdeDeckSvg();
	flat.replace(flat.find("width='50' height='70' fill='" + Hex(kBackColor)), 22,
	             "width='500' height='10'");
	WriteText(flatBack, flat);
	WriteText(notDeck, "this is not a deck file at all\n");
	std::string out = TempPath("out.deck");
	struct Case {
		std::string arguments;
		std::string file;
		std::string reason;
	} cases[] = {
	    {"import-svg " + TempPath("absent.svg") + " " + out, "absent.svg", ""},
	    {"import-svg " + notSvg + " " + out, notSvg, "SVG"},
	    {"import-svg " + noCards + " " + out, noCards, "1_club"},
	    {"import-svg " + missingCard + " " + out, missingCard, "queen_heart"},
	    {"import-svg " + flatBack + " " + out, flatBack, "pixels wide"},
	    {"info " + notDeck, notDeck, "magic"},
	    {"info " + TempPath("absent.deck"), "absent.deck", ""},
	    {"draw " + TempPath("no/such/folder/x.deck"), "x.deck", ""},
	    {"draw --size 71 " + out, "71", "card size"},
	};
	for (const Case& c : cases) {
		ToolRun run = RunTool(c.arguments);
		EXPECT_EQ(run.status, 1) << c.arguments;
		EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
		EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
		EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
	}
}
