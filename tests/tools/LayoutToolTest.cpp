// pelkor-layout run as a user runs it: layout and game files dumped to JSON and built back to
// the same bytes (messages made by the model's own Encapsulate, every kind of value, every
// shipped layout), the JSON form itself, the report of check, and bad input.
#include "Message.h"
#include "PileProps.h"
#include "RuleTable.h"
#include "TransRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string BuildDir()
{
	if (const char* build = std::getenv("PELKOR_BUILD_DIR"))
		return build;
	// Run by hand: the tests land in build/tests.
	char self[4096];
	ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
	std::string path(self, length > 0 ? size_t(length) : 0);
	return path.substr(0, path.rfind('/')) + "/..";
}

std::string SourceDir()
{
	if (const char* source = std::getenv("PELKOR_SOURCE_DIR"))
		return source;
	return BuildDir() + "/..";
}

std::string Folder()
{
	static std::string folder = [] {
		std::string made = testing::TempDir() + "pelkor-layout-test-XXXXXX";
		return std::string(mkdtemp(made.data()));
	}();
	return folder;
}

std::string TempPath(const std::string& name)
{
	return Folder() + "/" + name;
}

std::string ReadBytes(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream bytes;
	bytes << file.rdbuf();
	return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
	std::ofstream(path, std::ios::binary) << bytes;
}

void WriteMessage(const std::string& path, const BMessage& message)
{
	std::vector<char> bytes = message.Flatten();
	ASSERT_FALSE(bytes.empty());
	WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

struct ToolRun {
	int status = -1;
	std::string out;
	std::string err;
};

// Runs the tool with exactly these arguments, no shell between: file names go through as the
// bytes they are.
ToolRun RunTool(const std::vector<std::string>& arguments)
{
	const std::string tool = BuildDir() + "/pelkor-layout";
	const std::string out = TempPath("stdout"), err = TempPath("stderr");
	std::vector<char*> argv{const_cast<char*>(tool.c_str())};
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	const pid_t child = fork();
	if (child == 0) {
		const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		dup2(outFd, 1);
		dup2(errFd, 2);
		execv(tool.c_str(), argv.data());
		_exit(127);
	}
	int status = 0;
	waitpid(child, &status, 0);
	return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}

// Dumps the file, builds the dump back and expects the same bytes, and the same text from a
// second dump.
void ExpectRoundTrip(const std::string& file)
{
	SCOPED_TRACE(file);
	const ToolRun dumped = RunTool({"dump", file});
	ASSERT_EQ(dumped.status, 0) << dumped.err;
	EXPECT_EQ(dumped.err, "");
	const std::string json = TempPath("round.json"), rebuilt = TempPath("round.rebuilt");
	WriteBytes(json, dumped.out);
	const ToolRun built = RunTool({"build", json, rebuilt});
	ASSERT_EQ(built.status, 0) << built.err;
	EXPECT_EQ(built.out + built.err, "");
	EXPECT_EQ(ReadBytes(rebuilt), ReadBytes(file));
	EXPECT_EQ(RunTool({"dump", rebuilt}).out, dumped.out);
}

std::string Dump(const BMessage& message)
{
	const std::string file = TempPath("dumped.msg");
	WriteMessage(file, message);
	return RunTool({"dump", file}).out;
}

// Builders of the messages the program writes.

order_props Ordering(std::vector<int32> values, std::vector<int32> suits, bool cycleValues)
{
	order_props ordering;
	ordering.valuesteps = std::move(values);
	ordering.suitsteps = std::move(suits);
	ordering.cyclevalues = cycleValues;
	return ordering;
}

pile_props FullProps()
{
	pile_props props;
	props.IDstring = "Tableau \xc3\xa9";
	props.dealstring = "#3d#1u";
	props.req_orient = 363;
	props.flip_to_orient = true;
	props.offsetup = BPoint(0.1f, -0.0f);
	props.offsetdown = BPoint(std::numeric_limits<float>::denorm_min(), 3.4028235e38f);
	props.emptyacceptvalue = {12, 12, 0};
	props.emptyacceptsuit = {0, 1, 2, 3};
	props.emptyonwin = true;
	props.ptaddcards = std::numeric_limits<int32>::min();
	props.ptremovecards = std::numeric_limits<int32>::max();
	props.popping = std::make_unique<card_pop_prop>();
	props.popping->toID = "Foundation";
	props.ordering = std::make_unique<order_props>(Ordering({-1}, {-3, -1, 1, 3}, true));
	return props;
}

pile_props NamedProps(const std::string& id, const std::string& deal)
{
	pile_props props;
	props.IDstring = id;
	props.dealstring = deal;
	return props;
}

BMessage Rules()
{
	BMessage message;
	const int32 types[] = {kOrderingNone, kOrderingOfSender, kOrderingOfReceiver, kOrderingOwn};
	for (const int32 type : types) {
		TRANSRULES rule;
		rule.orderingtype = type;
		rule.behavior = type == kOrderingOwn ? kFriendlyMessyDragging : kFriendlyCleanDragging;
		rule.mincards = -1;
		rule.maxcards = 13;
		rule.ordering = std::make_unique<order_props>(Ordering({1}, {0}, false));
		message.AddMessage("rule", rule.Encapsulate().get());
	}
	return message;
}

// A pile's archive as the play field writes it: the view's own fields, then the pile's, and
// for a game file one archive per card view.
BMessage PileArchive(const pile_props& props, BRect frame, int32 cards = 0)
{
	BMessage archive;
	archive.AddRect("_frame", frame);
	archive.AddString("_name", "Pile View");
	archive.AddInt32("_resize_mode", 0);
	archive.AddInt32("_flags", 0x01000000);
	for (int32 i = 0; i < cards; i++) {
		BMessage card;
		card.AddRect("_frame", BRect(0, 2.0f * float(i), 71, 96 + 2.0f * float(i)));
		card.AddString("_name", "Card View");
		card.AddInt32("_resize_mode", 0);
		card.AddInt32("_flags", 0x01000000);
		archive.AddMessage("_views", &card);
	}
	archive.AddString("class", "PILE");
	archive.AddMessage("pile props", props.Encapsulate().get());
	archive.AddRect("frame", frame);
	return archive;
}

BMessage Layout(const std::vector<pile_props>& piles)
{
	BMessage layout(FourCC("RlSv"));
	layout.AddInt16("numpiles", int16(piles.size()));
	RuleTable table;
	for (const pile_props& pile : piles)
		EXPECT_TRUE(table.AddPile(&pile));
	TRANSRULES refusing;
	refusing.enable = false;
	table.SetRule(0, 1, std::make_unique<TRANSRULES>(refusing));
	TRANSRULES own;
	own.orderingtype = kOrderingOwn;
	own.ordering = std::make_unique<order_props>(Ordering({-1}, {0}, false));
	table.SetRule(1, 0, std::make_unique<TRANSRULES>(own));
	if (!piles.empty()) {
		EXPECT_EQ(table.SaveRules(layout), B_OK);
	}
	layout.what = FourCC("LySv");
	for (size_t i = 0; i < piles.size(); i++) {
		const float x = 10 + 90 * float(i);
		const BMessage archive = PileArchive(piles[i], BRect(x, 10, x + 71, 106));
		layout.AddMessage("Pile", &archive);
	}
	return layout;
}

BMessage GameFile(const std::vector<pile_props>& piles)
{
	BMessage game(FourCC("GmSv"));
	game.AddInt16("numpiles", int16(piles.size()));
	for (size_t i = piles.size(); i-- > 0;) {
		const float x = 10 + 90 * float(i);
		const BMessage archive =
		    PileArchive(piles[i], BRect(x, 10, x + 71, 106 + 10 * float(i)), int32(i) + 1);
		game.AddMessage("Pile", &archive);
	}
	return game;
}

std::vector<pile_props> ThreePiles()
{
	std::vector<pile_props> piles;
	piles.push_back(NamedProps("Stock", "#3d#1u"));
	piles.push_back(FullProps());
	piles.push_back(NamedProps("Waste", ""));
	return piles;
}

float FloatOfBits(uint32 bits)
{
	float value;
	std::memcpy(&value, &bits, sizeof value);
	return value;
}

// A message with a value of every kind the format holds, and the awkward ones of each kind.
BMessage EveryKindOfValue()
{
	BMessage message(147);
	message.AddData("bool", B_BOOL_TYPE, "\x07", 1);
	message.AddBool("bool", true);
	message.AddBool("bool", false);
	message.AddInt16("int16", std::numeric_limits<int16>::min());
	message.AddInt32("behavior", 5); // a code field holding no printable code
	message.AddInt32("behavior", kBlockDragging);
	for (const uint32 bits : {0x7fc00001u, 0xff800000u, 0x80000000u, 0x00000001u, 0x3dcccccdu})
		message.AddFloat("float", FloatOfBits(bits));
	message.AddPoint("point", BPoint(-1.5f, 1e-3f));
	message.AddRect("rect", BRect(0.25f, 19, 774, 493));
	message.AddData("string", B_STRING_TYPE, "nul\0inside\0", 11);
	message.AddString("string", "\xff\xfe not UTF-8");
	message.AddString("string", "quote \" backslash \\ tab \t newline \n del \x7f");
	message.AddData("ref", B_REF_TYPE, "/tmp/\xff", 6);
	message.AddData("raw", B_RAW_TYPE, "\x00\x01\x02", 3);
	message.AddData("deck info", FourCC("DkDt"), "0123456789abcdef", 16);
	message.AddData("odd type", 0x01020304, "x", 1);
	message.AddInt32("name \xff", 1);
	BMessage empty(FourCC("\x01\x02\x03\x04"));
	message.AddMessage("empty", &empty);
	// The deepest nesting the reader accepts: 32 messages below the top one.
	BMessage nested;
	nested.AddInt32("depth", 32);
	for (int32 depth = 31; depth >= 1; depth--) {
		BMessage outer;
		outer.AddInt32("depth", depth);
		outer.AddMessage("inner", &nested);
		nested = outer;
	}
	message.AddMessage("nested", &nested);
	return message;
}

struct MessageCase {
	const char* name;
	BMessage (*make)();
};

const MessageCase kMessageCases[] = {
    {"default pile props", [] { return *pile_props().Encapsulate(); }},
    {"pile props with lists, popping, ordering and odd floats",
     [] { return *FullProps().Encapsulate(); }},
    {"order props",
     [] {
	     return *Ordering({-13, 0, 12}, {-3, 3}, true).Encapsulate();
     }},
    {"a rule of each ordering type", Rules},
    {"a layout with its rule section", [] { return Layout(ThreePiles()); }},
    {"an empty layout", [] { return Layout({}); }},
    {"a game file with card views", [] { return GameFile(ThreePiles()); }},
    {"every kind of value", EveryKindOfValue},
};

TEST(LayoutToolTest, DumpThenBuildGivesTheSameBytes)
{
	for (const MessageCase& c : kMessageCases) {
		SCOPED_TRACE(c.name);
		const std::string file = TempPath("case.msg");
		WriteMessage(file, c.make());
		ExpectRoundTrip(file);
	}
}

// What the form looks like: one row per kind of value, each with a piece of the dump.
TEST(LayoutToolTest, DumpShowsCodesTypesAndExactValues)
{
	const std::string layout = Dump(Layout(ThreePiles()));
	const std::string values = Dump(EveryKindOfValue());
	const struct {
		const std::string& dump;
		const char* shows;
		const char* text;
	} rows[] = {
	    {layout, "the format and its version",
	     "\t\"format\": \"pelkor-message\",\n\t\"version\": 1,\n"},
	    {layout, "a printable what as text", "\"what\": \"LySv\""},
	    {values, "another what as a number", "\"what\": 147"},
	    {layout, "int16 and its type code", "[\"numpiles\", \"SHRT\", 3]"},
	    {layout, "a rule on one line with its codes as text",
	     "{\"what\": 0, \"fields\": [[\"enable\", \"BOOL\", false], [\"behavior\", \"LONG\", "
	     "\"BlkD\"], "
	     "[\"mincards\", \"LONG\", 0], [\"maxcards\", \"LONG\", -1], [\"orderingtype\", \"LONG\", "
	     "\"ONne\"]]}"},
	    {layout, "a rule's own ordering before its type",
	     "[\"suitsteps\", \"LONG\", 0]]}],\n\t\t\t\t[\"orderingtype\", \"LONG\", \"OSme\"]"},
	    {layout, "a list of int32", "[\"emptyacceptvalue\", \"LONG\", 12, 12, 0]"},
	    {layout, "points and rects", "[\"offsetup\", \"BPNT\", [0.1, -0]]"},
	    {layout, "the smallest and largest floats",
	     "[\"offsetdown\", \"BPNT\", [1e-45, 3.4028235e+38]]"},
	    {layout, "UTF-8 strings as they are", "[\"IDstring\", \"CSTR\", \"Tableau \xc3\xa9\"]"},
	    {values, "a bool's other byte", "[\"bool\", \"BOOL\", 7, true, false]"},
	    {values, "a code field without a printable code", "[\"behavior\", \"LONG\", 5, \"BlkD\"]"},
	    {values, "floats no number can give as bits",
	     "[\"float\", \"FLOT\", \"0x7fc00001\", \"0xff800000\", -0, 1e-45, 0.1]"},
	    {values, "a NUL inside a string", "\"nul\\u0000inside\""},
	    {values, "a string that is not UTF-8", "{\"hex\": \"fffe206e6f74205554462d38\"}"},
	    {values, "escapes", "\"quote \\\" backslash \\\\ tab \\t newline \\n del \\u007f\""},
	    {values, "raw data", "[\"raw\", \"RAWT\", {\"hex\": \"000102\"}]"},
	    {values, "a type of the program's own",
	     "[\"deck info\", \"DkDt\", {\"hex\": \"30313233343536373839616263646566\"}]"},
	    {values, "an unprintable type code", "[\"odd type\", 16909060, {\"hex\": \"78\"}]"},
	    {values, "a name that is not UTF-8", "[{\"hex\": \"6e616d6520ff\"}, \"LONG\", 1]"},
	    {values, "an empty message", "[\"empty\", \"MSGG\", {\"what\": 16909060, \"fields\": []}]"},
	};
	for (const auto& row : rows)
		EXPECT_NE(row.dump.find(row.text), std::string::npos) << row.shows << "\n" << row.dump;
}

TEST(LayoutToolTest, FileNamesAreBytes)
{
	const std::string file = TempPath("lay\xff\x01.layout"), json = TempPath("lay\xfe.json");
	WriteMessage(file, Layout(ThreePiles()));
	ExpectRoundTrip(file);
	const ToolRun dumped = RunTool({"dump", file});
	WriteBytes(json, dumped.out);
	const std::string out = TempPath("out\xfd.layout");
	ASSERT_EQ(RunTool({"build", json, out}).status, 0);
	EXPECT_EQ(ReadBytes(out), ReadBytes(file));
	const ToolRun checked = RunTool({"check", file});
	EXPECT_EQ(checked.status, 0) << checked.err;
	// The report names the file with its odd bytes spelled out, so it stays one readable line.
	EXPECT_EQ(checked.out.substr(0, checked.out.find(':')), TempPath("lay\\xff\\x01.layout"));
}

// A failed build leaves what was there; a successful one replaces it whole.
TEST(LayoutToolTest, BuildReplacesTheTargetWhole)
{
	const std::string json = TempPath("whole.json"), out = TempPath("whole.layout");
	WriteBytes(out, std::string(100000, 'x'));
	WriteBytes(
	    json, "{\"format\": \"pelkor-message\", \"version\": 1, \"what\": \"LySv\", \"fields\": [");
	EXPECT_EQ(RunTool({"build", json, out}).status, 1);
	EXPECT_EQ(ReadBytes(out), std::string(100000, 'x'));
	WriteBytes(json, "{\"format\": \"pelkor-message\", \"version\": 1, \"note\": [\"a\", \"b\"], "
	                 "\"what\": \"LySv\", \"fields\": [[\"numpiles\", \"SHRT\", 0]]}");
	ASSERT_EQ(RunTool({"build", json, out}).status, 0);
	BMessage expected(FourCC("LySv"));
	expected.AddInt16("numpiles", 0);
	const std::vector<char> bytes = expected.Flatten();
	EXPECT_EQ(ReadBytes(out), std::string(bytes.begin(), bytes.end()));
	// Nothing is left beside it.
	int entries = 0;
	if (DIR* folder = opendir(Folder().c_str())) {
		while (dirent* entry = readdir(folder))
			entries += std::string(entry->d_name).find("whole.layout.") != std::string::npos;
		closedir(folder);
	}
	EXPECT_EQ(entries, 0);
}

std::string Valid(const std::string& fields)
{
	return "{\"format\": \"pelkor-message\", \"version\": 1, \"what\": \"LySv\", \"fields\": [\n"
	       + fields + "\n]}\n";
}

TEST(LayoutToolTest, BadInputGivesOneLineAndStatusOne)
{
	const std::string good = TempPath("good.layout"), goodJson = TempPath("good.json");
	WriteMessage(good, Layout(ThreePiles()));
	WriteBytes(goodJson, RunTool({"dump", good}).out);
	const std::string bytes = ReadBytes(good);
	std::string malformed = bytes;
	malformed[16] = char(0xff); // the top-level field count
	BMessage other(FourCC("abcd"));
	other.AddInt16("numpiles", 0);
	BMessage shortRules = Layout(ThreePiles());
	shortRules.RemoveData("rule", 8);
	BMessage wideCount = Layout(ThreePiles());
	wideCount.RemoveName("numpiles");
	wideCount.AddInt32("numpiles", 3);
	BMessage negative(FourCC("LySv"));
	negative.AddInt16("numpiles", -2);
	auto flat = [](const BMessage& message) {
		const std::vector<char> flattened = message.Flatten();
		return std::string(flattened.begin(), flattened.end());
	};
	const std::string fifo = TempPath("fifo");
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	const std::string in = TempPath("in"), json = TempPath("in.json"), out = TempPath("out.layout");
	const std::string absent = TempPath("absent \xff\n.layout");
	struct Case {
		const char* shows;
		std::vector<std::string> arguments;
		std::string input; // written to `in` or `json` when the arguments name them
		std::string file;  // the file the message names, as it shows it
		const char* reason;
	};
	const Case cases[] = {
	    {"not a message",
	     {"dump", in},
	     "plain text, long enough to be a header\n",
	     in,
	     "not a flattened message"},
	    {"an empty file", {"dump", in}, "", in, "the file is empty"},
	    {"a file cut short", {"dump", in}, bytes.substr(0, bytes.size() / 2), in, "cut short"},
	    {"a malformed body", {"dump", in}, malformed, in, "malformed"},
	    {"a folder", {"dump", Folder()}, "", Folder(), "folder"},
	    {"a FIFO to read", {"dump", fifo}, "", fifo, "not a regular file"},
	    {"a missing file whose name is not UTF-8",
	     {"dump", absent},
	     "",
	     TempPath("absent \\xff\\x0a.layout"),
	     "No such file"},
	    {"bad JSON",
	     {"build", json, out},
	     Valid("[\"numpiles\", \"SHRT\", 1]\n[\"x\", \"LONG\", 1]"),
	     json,
	     "line 3, column 1: expected ',' or ']'"},
	    {"JSON that is not UTF-8",
	     {"build", json, out},
	     Valid("[\"\xff\", \"LONG\", 1]"),
	     json,
	     "line 2, column 2: a string that is not UTF-8"},
	    {"an unknown type",
	     {"build", json, out},
	     Valid("[\"numpiles\", \"int16\", 1]"),
	     json,
	     "line 2, column 14: field \"numpiles\": the type \"int16\" is not a four-character type "
	     "code"},
	    {"a pointer",
	     {"build", json, out},
	     Valid("[\"p\", \"PNTR\", {\"hex\": \"0000000000000000\"}]"),
	     json,
	     "pointers (PNTR)"},
	    {"a value out of range",
	     {"build", json, out},
	     Valid("[\"numpiles\", \"SHRT\", 40000]"),
	     json,
	     "from -32768 to 32767"},
	    {"a float out of range",
	     {"build", json, out},
	     Valid("[\"f\", \"FLOT\", 1e39]"),
	     json,
	     "beyond the range of a float"},
	    {"a name used twice",
	     {"build", json, out},
	     Valid("[\"a\", \"LONG\", 1],\n[\"a\", \"LONG\", 2]"),
	     json,
	     "line 3, column 2: field \"a\" appears twice"},
	    {"a field without values",
	     {"build", json, out},
	     Valid("[\"a\", \"LONG\"]"),
	     json,
	     "has no value"},
	    {"another format",
	     {"build", json, out},
	     "{\"format\": \"other\", \"version\": 1, \"what\": 0, \"fields\": []}",
	     json,
	     "\"format\" must be \"pelkor-message\""},
	    {"an unknown key",
	     {"build", json, out},
	     "{\"format\": \"pelkor-message\", \"version\": 1, \"what\": 0, \"fields\": [], \"extra\": "
	     "1}",
	     json,
	     "unknown key \"extra\""},
	    {"a FIFO to replace", {"build", goodJson, fifo}, "", fifo, "not a regular file"},
	    {"an output folder that is missing",
	     {"build", goodJson, TempPath("no/such/x.layout")},
	     "",
	     TempPath("no/such/x.layout"),
	     "No such file"},
	    {"check of another message",
	     {"check", in},
	     flat(other),
	     in,
	     "the program does not open it: its code is 'abcd'"},
	    {"check of a rule section that does not fit",
	     {"check", in},
	     flat(shortRules),
	     in,
	     "its rule section holds 8 rules, a layout of 3 piles needs 9"},
	    {"check of a pile count of another type",
	     {"check", in},
	     flat(wideCount),
	     in,
	     "\"numpiles\" is not of type SHRT"},
	    {"check of a negative pile count", {"check", in}, flat(negative), in, "asks for -2 piles"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.shows);
		if (c.arguments[1] == in || c.arguments[1] == json)
			WriteBytes(c.arguments[1], c.input);
		unlink(out.c_str());
		const ToolRun run = RunTool(c.arguments);
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
		EXPECT_EQ(run.err.rfind("pelkor-layout: " + c.file + ": ", 0), 0u) << run.err;
		EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
		EXPECT_NE(access(out.c_str(), F_OK), 0) << "a failed build wrote its output";
	}
	struct stat status {};
	EXPECT_EQ(stat(fifo.c_str(), &status), 0);
	EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
}

TEST(LayoutToolTest, UsageForWrongArguments)
{
	for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
	                                                  {"dump"},
	                                                  {"build", "a"},
	                                                  {"check", "a", "b"},
	                                                  {"shuffle", "a"}}) {
		const ToolRun run = RunTool(arguments);
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(run.err.rfind("usage: pelkor-layout", 0), 0u) << run.err;
	}
}

TEST(LayoutToolTest, CheckReportsPilesRulesAndTheDeal)
{
	std::vector<pile_props> piles = ThreePiles();
	piles[2].dealstring = "#40u 2d"; // the 2 has no "#", so it deals one card
	const std::string file = TempPath("three.layout");
	WriteMessage(file, Layout(piles));
	const ToolRun run = RunTool({"check", file});
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(
	    run.out,
	    file
	        + ": a layout that the program opens\n"
	          "3 piles; a rule section of 9 rules (3 x 3), 8 of them enabled\n"
	          "pile 0 \"Stock\" at 10, 10: deals \"#3d#1u\": 4 cards (3 face down, 1 face up)\n"
	          "pile 1 \"Tableau \xc3\xa9\" at 100, 10: deals \"#3d#1u\": 4 cards (3 face down, 1 "
	          "face up)\n"
	          "pile 2 \"Waste\" at 190, 10: deals \"#40u 2d\": 41 cards (1 face down, 40 face up)\n"
	          "the deal strings ask for 49 cards; 3 cards of a 52-card deck stay undealt\n");
}

TEST(LayoutToolTest, CheckTellsWhatTheProgramSkips)
{
	BMessage layout = Layout(ThreePiles());
	BMessage other;
	other.AddString("class", "BView");
	layout.ReplaceMessage("Pile", 1, &other);
	layout.AddMessage("Pile", &other);
	const std::string file = TempPath("skips.layout");
	WriteMessage(file, layout);
	WriteBytes(file, ReadBytes(file) + "old tail");
	const ToolRun run = RunTool({"check", file});
	ASSERT_EQ(run.status, 0) << run.err;
	for (const char* line :
	     {"pile 1: skipped, its archive names the class \"BView\", not PILE",
	      "1 more \"Pile\" archive than \"numpiles\" says, not read",
	      "the deal strings ask for 4 cards; 48 cards",
	      "8 bytes after the end of the message, which the program does not read"})
		EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
	// A dump says so too, and leaves them out.
	const ToolRun dumped = RunTool({"dump", file});
	EXPECT_EQ(dumped.status, 0);
	EXPECT_NE(dumped.err.find("8 bytes after the end of the message"), std::string::npos);
}

// A pile that a window grown with a larger font shows, but one with the standard font cuts off.
TEST(LayoutToolTest, CheckNamesAPileBeyondThePlayField)
{
	BMessage layout = Layout(ThreePiles());
	BMessage waste;
	ASSERT_EQ(layout.FindMessage("Pile", 2, &waste), B_OK);
	waste.RemoveName("frame");
	waste.AddRect("frame", BRect(724, 337, 795, 433));
	layout.ReplaceMessage("Pile", 2, &waste);
	const std::string file = TempPath("beyond.layout");
	WriteMessage(file, layout);
	const ToolRun run = RunTool({"check", file});
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_NE(run.out.find("pile 2 \"Waste\" at 724, 337 (reaching beyond the play field of 775 x "
	                       "475)"),
	          std::string::npos)
	    << run.out;
}

TEST(LayoutToolTest, CheckReadsGameFiles)
{
	const std::string file = TempPath("saved.game");
	WriteMessage(file, GameFile(ThreePiles()));
	const ToolRun run = RunTool({"check", file});
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(
	    run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
	    file + ": a saved game that the program opens, its piles listed last first\n3 piles\n");
	EXPECT_NE(run.out.find("pile 0 \"Waste\" at 190, 10: deals nothing"), std::string::npos)
	    << run.out;
}

// The shipped layouts

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension)
{
	std::vector<std::string> names;
	if (DIR* dir = opendir(folder.c_str())) {
		while (dirent* entry = readdir(dir)) {
			const std::string name = entry->d_name;
			if (name == "." || name == "..")
				continue;
			if (extension.empty()
			    || (name.size() > extension.size()
			        && name.compare(name.size() - extension.size(), extension.size(), extension)
			               == 0))
				names.push_back(name);
		}
		closedir(dir);
	}
	std::sort(names.begin(), names.end());
	return names;
}

std::string Stem(const std::string& name)
{
	return name.substr(0, name.rfind('.'));
}

TEST(LayoutToolTest, TheGamesFolderHoldsOneLayoutPerSource)
{
	std::vector<std::string> sources;
	for (const std::string& name : FilesIn(SourceDir() + "/games", ".json"))
		sources.push_back(Stem(name) + ".layout");
	EXPECT_GE(sources.size(), 7u);
	EXPECT_EQ(FilesIn(BuildDir() + "/games", ""), sources);
	for (const std::string& name : FilesIn(SourceDir() + "/games", ".json")) {
		const std::string text = ReadBytes(SourceDir() + "/games/" + name);
		EXPECT_NE(text.find("\t\"note\": ["), std::string::npos) << name << " has no note";
	}
}

TEST(LayoutToolTest, ShippedLayoutsRoundTripAndOpen)
{
	for (const std::string& name : FilesIn(BuildDir() + "/games", ".layout")) {
		const std::string file = BuildDir() + "/games/" + name;
		ExpectRoundTrip(file);
		const ToolRun checked = RunTool({"check", file});
		EXPECT_EQ(checked.status, 0) << checked.err;
		EXPECT_NE(checked.out.find(": a layout that the program opens\n"), std::string::npos)
		    << checked.out;
		EXPECT_EQ(checked.out.find("skipped"), std::string::npos) << checked.out;
		EXPECT_EQ(checked.out.find("beyond the play field"), std::string::npos) << checked.out;
	}
}

// Each shipped layout is exactly what the program would write for its piles and rules: the
// layout's fields in their order, and every record as its own Encapsulate makes it.
TEST(LayoutToolTest, ShippedLayoutsAreWhatTheProgramWrites)
{
	for (const std::string& name : FilesIn(BuildDir() + "/games", ".layout")) {
		SCOPED_TRACE(name);
		const std::string bytes = ReadBytes(BuildDir() + "/games/" + name);
		BMessage layout;
		ASSERT_EQ(layout.Unflatten(bytes.data(), bytes.size()), B_OK);
		EXPECT_EQ(layout.what, FourCC("LySv"));
		const char* expectedNames[] = {"numpiles", "rule", "Pile"};
		ASSERT_EQ(layout.CountNames(B_ANY_TYPE), 3);
		for (int32 i = 0; i < 3; i++) {
			const char* fieldName = nullptr;
			type_code type = 0;
			ASSERT_EQ(layout.GetInfo(B_ANY_TYPE, i, &fieldName, &type), B_OK);
			EXPECT_STREQ(fieldName, expectedNames[i]);
		}
		int16 numpiles = 0;
		ASSERT_EQ(layout.FindInt16("numpiles", &numpiles), B_OK);
		for (int32 i = 0; i < int32(numpiles) * numpiles; i++) {
			BMessage stored;
			ASSERT_EQ(layout.FindMessage("rule", i, &stored), B_OK);
			TRANSRULES rule;
			rule.UnEncapsulate(stored);
			EXPECT_EQ(*rule.Encapsulate(), stored) << "rule " << i;
		}
		for (int32 i = 0; i < numpiles; i++) {
			BMessage archive, stored;
			ASSERT_EQ(layout.FindMessage("Pile", i, &archive), B_OK);
			ASSERT_EQ(archive.FindMessage("pile props", &stored), B_OK);
			pile_props props;
			props.UnEncapsulate(stored);
			EXPECT_EQ(*props.Encapsulate(), stored) << "pile " << i;
			BRect frame;
			ASSERT_EQ(archive.FindRect("frame", &frame), B_OK);
			EXPECT_EQ(frame.Width(), 71);
			EXPECT_EQ(frame.Height(), 96);
		}
	}
}

} // namespace
