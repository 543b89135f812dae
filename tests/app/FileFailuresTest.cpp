// Files that cannot be opened and saves that fail: each leaves the play field, the rule table,
// the current file and the title as they were, beeps once, and says in an alert which file
// and why. Also the "Pile" entries that make no pile, which are skipped without handing their
// rules to the piles after them.
#include "FileFixtures.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace file_fixtures;

namespace {

BMessage PileArchive(const char* id, BPoint where, const char* className = "PILE")
{
	BMessage archive;
	archive.AddString("class", className);
	archive.AddMessage("pile props", Props(id).Encapsulate().get());
	archive.AddRect("frame", BRect(where.x, where.y, where.x + 50, where.y + 50));
	return archive;
}

// A layout message of `numpiles` with `rules` rule values, the rule of value k allowing at
// most k cards, and one archive per pile.
BMessage Layout(int16 numpiles, int32 rules, int32 archives)
{
	BMessage layout(FourCC("LySv"));
	layout.AddInt16("numpiles", numpiles);
	for (int32 k = 0; k < rules; k++)
		layout.AddMessage("rule", Rule(true, k).Encapsulate().get());
	for (int32 i = 0; i < archives; i++) {
		const BMessage archive = PileArchive("pile", BPoint(10 + 60 * float(i), 10));
		layout.AddMessage("Pile", &archive);
	}
	return layout;
}

// The state that a refused file or a failed save must leave alone.
struct Snapshot {
	explicit Snapshot(const PelkorDriver& game)
	    : ids(PileIDs(game)), rules(AllRules()), title(game.Main()->Title())
	{
		for (int32 i = 0; i < game.Field()->CountChildren(); i++)
			piles.push_back(game.Field()->ChildAt(i));
	}
	bool operator==(const Snapshot&) const = default;

	std::vector<BView*> piles;
	std::vector<std::string> ids;
	std::vector<TRANSRULES> rules;
	std::string title;
};

// A game whose play field came from the layout file "good" (two piles, one rule of their own),
// which is therefore its current layout file, with the alerts kept.
struct Session {
	Session() : folder("file-failures")
	{
		MakePiles(game, {{BPoint(20, 20), "first"}, {BPoint(200, 20), "second"}});
		SetRule(game, 0, 1, Rule(false, 2));
		game.SaveLayoutAs(Good());
		game.OpenLayout(Good());
		game.KeepAlerts();
	}

	std::string Good() const { return folder / "good"; }

	// Layout > Save writes into the current file without asking for one.
	void ExpectGoodIsCurrent()
	{
		std::filesystem::remove(Good());
		game.panels.clear();
		game.AnswerPanels("");
		game.Command(kLayoutSave);
		EXPECT_TRUE(game.panels.empty()) << "the current file was forgotten";
		EXPECT_EQ(ReadMessage(Good()).what, FourCC("LySv")) << "the current file changed";
	}

	// One beep and one alert that names the file and tells the reason.
	void ExpectRefused(int32 beepsBefore, const std::string& path, const std::string& reason)
	{
		EXPECT_EQ(BeepCount(), beepsBefore + 1);
		ASSERT_EQ(game.alerts.size(), 1u);
		EXPECT_NE(game.alerts[0].text.find("\"" + path + "\""), std::string::npos)
		    << game.alerts[0].text;
		EXPECT_NE(game.alerts[0].text.find(reason), std::string::npos) << game.alerts[0].text;
		game.alerts.clear();
	}

	TempFolder folder;
	PelkorDriver game;
};

// Stops the writing of any file past a few bytes, as a full disk or a quota would, for as long
// as it lives.
class FileSizeLimit {
public:
	FileSizeLimit()
	{
		getrlimit(RLIMIT_FSIZE, &fBefore);
		fSignal = std::signal(SIGXFSZ, SIG_IGN);
		rlimit limit = fBefore;
		limit.rlim_cur = 16;
		setrlimit(RLIMIT_FSIZE, &limit);
	}
	~FileSizeLimit()
	{
		setrlimit(RLIMIT_FSIZE, &fBefore);
		std::signal(SIGXFSZ, fSignal);
	}
	FileSizeLimit(const FileSizeLimit&) = delete;
	FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
	rlimit fBefore{};
	void (*fSignal)(int) = nullptr;
};

} // namespace

TEST(FileFailuresTest, AFileThatCannotBeOpenedLeavesEverythingAsItWas)
{
	Session session;
	const std::string goodBytes = ReadBytes(session.Good());
	struct Case {
		const char* name;
		std::function<void(const std::string& path)> make;
		std::string reason;
	} cases[] = {
	    {"no such file", [](const std::string&) {}, "no such file"},
	    {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
	     "not a file"},
	    {"an empty file", [](const std::string& path) { WriteBytes(path, ""); },
	     "the file is empty"},
	    {"a text", [](const std::string& path) { WriteBytes(path, "piles: 3\n"); },
	     "it is not a layout or a saved game of this program"},
	    {"a card deck",
	     [](const std::string& path) { WriteBytes(path, std::string("PKRS\1\0\0\0\14\0\0\0", 12)); },
	     "it is a card deck, which Options > Load Deck... loads"},
	    {"a layout cut short",
	     [&](const std::string& path) {
		     WriteBytes(path, goodBytes.substr(0, goodBytes.size() / 2));
	     },
	     "it is cut short: it should hold " + std::to_string(goodBytes.size()) + " bytes but holds "
	         + std::to_string(goodBytes.size() / 2)},
	    {"a layout whose body is damaged",
	     [&](const std::string& path) {
		     WriteBytes(path, goodBytes.substr(0, 12) + std::string(goodBytes.size() - 12, '\xff'));
	     },
	     "it is damaged"},
	    {"a newer version of the format",
	     [&](const std::string& path) {
		     std::string bytes = goodBytes;
		     bytes[4] = 2;
		     WriteBytes(path, bytes);
	     },
	     "another version of the file format (2)"},
	    {"a saved game",
	     [](const std::string& path) {
		     BMessage game(FourCC("GmSv"));
		     game.AddInt16("numpiles", 0);
		     WriteMessage(path, game);
	     },
	     "it is not a layout (its code is 'GmSv', a saved game's)"},
	    {"a pile count wider than 16 bits",
	     [](const std::string& path) {
		     BMessage layout(FourCC("LySv"));
		     layout.AddInt32("numpiles", 40000);
		     WriteMessage(path, layout);
	     },
	     "\"numpiles\" is not of type SHRT (int16)"},
	    {"a negative pile count",
	     [](const std::string& path) { WriteMessage(path, Layout(-3, 0, 0)); },
	     "it asks for -3 piles"},
	    {"a rule section short of its piles",
	     [](const std::string& path) { WriteMessage(path, Layout(3, 8, 3)); },
	     "its rule section holds 8 rules, a layout of 3 piles needs 9"},
	    {"the largest pile count without rules",
	     [](const std::string& path) { WriteMessage(path, Layout(32767, 0, 0)); },
	     "a layout of 32767 piles needs 1073676289"},
	    {"rules for no piles", [](const std::string& path) { WriteMessage(path, Layout(0, 1, 0)); },
	     "its rule section holds 1 rule, a layout of 0 piles needs 0"},
	    {"a rule section of numbers",
	     [](const std::string& path) {
		     BMessage layout = Layout(1, 0, 1);
		     layout.AddInt32("rule", 1);
		     WriteMessage(path, layout);
	     },
	     "\"rule\" is not of type MSGG (message)"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::string path = session.folder / c.name;
		c.make(path);
		const Snapshot before(session.game);
		const int32 beeps = BeepCount();
		session.game.OpenLayout(path);
		EXPECT_TRUE(Snapshot(session.game) == before);
		session.ExpectRefused(beeps, path, c.reason);
		session.ExpectGoodIsCurrent();
	}
}

TEST(FileFailuresTest, AFailedSaveLeavesTheTitleAndTheCurrentFile)
{
	Session session;
	std::filesystem::create_directory(session.folder / "a folder");
	struct Case {
		const char* name;
		std::string path;
		const char* reason;
	} cases[] = {
	    {"into a folder that does not exist", session.folder / "none/layout", "no such folder"},
	    {"over a folder", session.folder / "a folder", "not a file"},
	    // The file may be made there, but no new file beside it to be renamed over it.
	    {"into a folder that takes no new files", "/proc/pelkor-layout",
	     "No such file or directory"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const Snapshot before(session.game);
		const int32 beeps = BeepCount();
		session.game.SaveLayoutAs(c.path);
		EXPECT_TRUE(Snapshot(session.game) == before);
		session.ExpectRefused(beeps, c.path, c.reason);
		session.ExpectGoodIsCurrent();
	}

	// A saved game that fails keeps the game's current file.
	session.game.SaveGameAs(session.folder / "game");
	const int32 beeps = BeepCount();
	session.game.SaveGameAs(session.folder / "none/game");
	session.ExpectRefused(beeps, session.folder / "none/game", "no such folder");
	std::filesystem::remove(session.folder / "game");
	session.game.panels.clear();
	session.game.Command(kGameSave);
	EXPECT_TRUE(session.game.panels.empty());
	EXPECT_EQ(ReadMessage(session.folder / "game").what, FourCC("GmSv"));
}

// The disk takes only the first bytes of the new file, as a full disk or a quota does. Both
// Save As over a longer file and Save into the current file must leave the old bytes whole
// and say that the save failed. (Qt 6.4's QSaveFile failed this: its buffered write reported
// the cut-off bytes whole and commit() renamed them over the old file.)
TEST(FileFailuresTest, ASaveTheDiskCutsShortLeavesTheOldFileWhole)
{
	Session session;
	// A file longer than the layout, which a save that is cut off would leave half replaced.
	const std::string old = session.folder / "old";
	WriteBytes(old, std::string(4096, 'o'));
	const Snapshot before(session.game);
	int32 beeps = BeepCount();
	{
		FileSizeLimit limit;
		session.game.SaveLayoutAs(old);
	}
	EXPECT_TRUE(Snapshot(session.game) == before);
	EXPECT_EQ(ReadBytes(old), std::string(4096, 'o'));
	session.ExpectRefused(beeps, old, "large");
	session.ExpectGoodIsCurrent();

	const std::string good = ReadBytes(session.Good());
	beeps = BeepCount();
	{
		FileSizeLimit limit;
		session.game.Command(kLayoutSave);
	}
	EXPECT_EQ(ReadBytes(session.Good()), good);
	session.ExpectRefused(beeps, session.Good(), "large");
}

// Entries 1 (a class that is not a pile) and 3 (missing) make no pile. The piles of entries 0
// and 2 keep the rules the file gives them with each other.
TEST(FileFailuresTest, EntriesThatMakeNoPileAreSkippedAndTheOthersKeepTheirRules)
{
	TempFolder folder("skipped");
	PelkorDriver game;
	game.KeepAlerts();
	BMessage layout(FourCC("LySv"));
	layout.AddInt16("numpiles", 4);
	for (int32 k = 0; k < 16; k++)
		layout.AddMessage("rule", Rule(true, k).Encapsulate().get());
	const BMessage archives[] = {PileArchive("zero", BPoint(10, 10)),
	                             PileArchive("one", BPoint(80, 10), "NotAPile"),
	                             PileArchive("two", BPoint(150, 10))};
	for (const BMessage& archive : archives)
		layout.AddMessage("Pile", &archive);
	WriteMessage(folder / "skips", layout);

	game.OpenLayout(folder / "skips");
	EXPECT_TRUE(game.alerts.empty());
	EXPECT_EQ(PileIDs(game), (std::vector<std::string>{"zero", "two"}));
	ASSERT_EQ(PILE::NumPiles(), 2);
	// The file's cell (to, from) holds the rule of at most 4 * to + from cards.
	const int32 expected[2][2] = {{0, 2}, {8, 10}};
	for (int32 to = 0; to < 2; to++) {
		for (int32 from = 0; from < 2; from++)
			EXPECT_EQ(PILE::Rules().Rule(to, from)->maxcards, expected[to][from]) << to << from;
	}
	EXPECT_STREQ(game.Main()->Title(), "Card Games - skips");
}

TEST(FileFailuresTest, ArchivesBeyondThePileCountAreNotRead)
{
	TempFolder folder("beyond");
	PelkorDriver game;
	BMessage layout(FourCC("LySv"));
	layout.AddInt16("numpiles", 1);
	layout.AddMessage("rule", Rule(true, 7).Encapsulate().get());
	for (const char* id : {"read", "not read", "not read either"}) {
		const BMessage archive = PileArchive(id, BPoint(10, 10));
		layout.AddMessage("Pile", &archive);
	}
	WriteMessage(folder / "beyond", layout);
	game.OpenLayout(folder / "beyond");
	EXPECT_EQ(PileIDs(game), std::vector<std::string>{"read"});
	EXPECT_EQ(PILE::Rules().Rule(0, 0)->maxcards, 7);
}
