// File panels as the game's open and save commands use them: the reply is the template
// message with the choice added, posted to the target through its queue; Cancel posts nothing.
#include "FilePanel.h"

#include "Chooser.h"
#include "TestInput.h"
#include "ViewQt.h"
#include "ViewTestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A message kept whole, to read its fields after the handler has returned.
class KeepingWindow : public RecordingWindow {
public:
	using RecordingWindow::RecordingWindow;

	void MessageReceived(BMessage* message) override { kept.push_back(*message); }

	std::vector<BMessage> kept;
};

class FilePanelTest : public testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("pelkor-panel-" + std::to_string(getpid()));
		fs::create_directories(folder / "games");
		std::ofstream(folder / "games" / "klondike") << "x";
		std::ofstream(folder / "games" / "spider") << "y";
		window = new KeepingWindow;
		window->Show();
		request = BMessage(FourCC("LORR"));
		request.AddString("subdir", "./games");
	}

	void TearDown() override
	{
		ClearTestChoosers();
		if (window != nullptr)
			window->Quit();
		RunLoopersUntilIdle();
		fs::remove_all(folder);
	}

	std::unique_ptr<BFilePanel> Panel(file_panel_mode mode)
	{
		auto panel = std::make_unique<BFilePanel>(mode, window, nullptr, 0, true, &request);
		panel->SetPanelDirectory((folder / "games").c_str());
		return panel;
	}

	std::string Game(const char* name) const { return (folder / "games" / name).string(); }

	fs::path folder;
	KeepingWindow* window = nullptr;
	BMessage request;
};

} // namespace

TEST_F(FilePanelTest, AnOpenPanelRepliesWithOneRefPerChosenFile)
{
	FilePanelQuestion asked;
	SetFilePanelChooser([&](const FilePanelQuestion& question) {
		asked = question;
		return std::vector<std::string>{Game("klondike"), Game("spider")};
	});
	Panel(B_OPEN_PANEL)->Show();
	EXPECT_FALSE(asked.save);
	EXPECT_EQ(fs::path(asked.folder), folder / "games");
	EXPECT_TRUE(window->kept.empty()) << "the reply waits in the target's queue";
	RunLoopersUntilIdle();

	ASSERT_EQ(window->kept.size(), 1u);
	const BMessage& reply = window->kept[0];
	EXPECT_EQ(reply.what, FourCC("LORR"));
	std::string subdir;
	EXPECT_EQ(reply.FindString("subdir", &subdir), B_OK) << "the template's own fields stay";
	EXPECT_EQ(subdir, "./games");
	entry_ref first;
	entry_ref second;
	ASSERT_EQ(reply.FindRef("refs", 0, &first), B_OK);
	ASSERT_EQ(reply.FindRef("refs", 1, &second), B_OK);
	EXPECT_EQ(first.path, Game("klondike"));
	EXPECT_EQ(second.Name(), "spider");
}

TEST_F(FilePanelTest, ASavePanelRepliesWithTheFolderAndTheName)
{
	request.what = FourCC("LSRR");
	FilePanelQuestion asked;
	SetFilePanelChooser([&](const FilePanelQuestion& question) {
		asked = question;
		return std::vector<std::string>{Game("my layout")};
	});
	Panel(B_SAVE_PANEL)->Show();
	RunLoopersUntilIdle();
	EXPECT_TRUE(asked.save);
	ASSERT_EQ(window->kept.size(), 1u);
	const BMessage& reply = window->kept[0];
	EXPECT_EQ(reply.what, FourCC("LSRR"));
	entry_ref directory;
	std::string name;
	ASSERT_EQ(reply.FindRef("directory", &directory), B_OK);
	ASSERT_EQ(reply.FindString("name", &name), B_OK);
	EXPECT_EQ(fs::path(directory.path), folder / "games");
	EXPECT_EQ(name, "my layout");
	EXPECT_FALSE(reply.HasRef("refs"));
}

TEST_F(FilePanelTest, ABareNameIsOneInThePanelsFolder)
{
	// What a person types into the panel, not a name in the program's working folder.
	request.what = FourCC("LSRR");
	SetFilePanelChooser(ChooseFiles({"my layout"}));
	Panel(B_SAVE_PANEL)->Show();
	SetFilePanelChooser(ChooseFiles({"spider"}));
	Panel(B_OPEN_PANEL)->Show();
	SetFilePanelChooser(ChooseFiles({Game("")})); // a folder: no name to save under
	Panel(B_SAVE_PANEL)->Show();
	RunLoopersUntilIdle();
	ASSERT_EQ(window->kept.size(), 2u);
	entry_ref directory;
	ASSERT_EQ(window->kept[0].FindRef("directory", &directory), B_OK);
	EXPECT_EQ(fs::path(directory.path), folder / "games");
	entry_ref ref;
	ASSERT_EQ(window->kept[1].FindRef("refs", &ref), B_OK);
	EXPECT_EQ(ref.path, Game("spider"));
}

TEST_F(FilePanelTest, CancelAndAGoneTargetPostNothing)
{
	SetFilePanelChooser(CancelFilePanel());
	Panel(B_OPEN_PANEL)->Show();
	RunLoopersUntilIdle();
	EXPECT_TRUE(window->kept.empty());

	std::unique_ptr<BFilePanel> panel = Panel(B_OPEN_PANEL);
	window->Quit();
	window = nullptr;
	RunLoopersUntilIdle();
	SetFilePanelChooser(ChooseFiles({Game("klondike")}));
	panel->Show(); // must not post to the window that is gone
	RunLoopersUntilIdle();
}

TEST_F(FilePanelTest, TheRealPanelTakesATypedNameAndEnter)
{
	std::unique_ptr<BFilePanel> panel = Panel(B_OPEN_PANEL);
	panel->Show();
	ASSERT_TRUE(panel->IsShowing());
	QApplication::processEvents();
	auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeWindow());
	ASSERT_NE(dialog, nullptr) << "the panel is the active window";
	EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), folder / "games");
	SimulateTyping(nullptr, "spider");
	SimulateKey(nullptr, TestKey::Enter);
	RunLoopersUntilIdle();
	EXPECT_FALSE(panel->IsShowing());
	ASSERT_EQ(window->kept.size(), 1u);
	entry_ref ref;
	ASSERT_EQ(window->kept[0].FindRef("refs", &ref), B_OK);
	EXPECT_EQ(ref.path, Game("spider"));
}

// A panel for one kind of file lists that kind first, and a name saved without the kind's
// extension gets it.
TEST_F(FilePanelTest, APanelForOneKindOfFileListsItFirstAndSavesWithItsExtension)
{
	std::unique_ptr<BFilePanel> panel = Panel(B_SAVE_PANEL);
	panel->SetFileType("Layouts", "layout");
	panel->Show();
	QApplication::processEvents();
	auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeWindow());
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->nameFilters().join(QStringLiteral("; ")).toStdString(),
	          "Layouts (*.layout); All files (*)");
	SimulateTyping(nullptr, "mygame");
	SimulateKey(nullptr, TestKey::Enter);
	RunLoopersUntilIdle();
	ASSERT_EQ(window->kept.size(), 1u);
	std::string name;
	ASSERT_EQ(window->kept[0].FindString("name", &name), B_OK);
	EXPECT_EQ(name, "mygame.layout");
}

// Qt's dialog remembers its places from one dialog to the next, and from one run to the next;
// a panel with no folders of its own shows the usual places, not those.
TEST_F(FilePanelTest, ThePanelShowsNoPlacesLeftFromAnEarlierDialog)
{
	const QUrl stale = QUrl::fromLocalFile(QString::fromStdString((folder / "gone").string()));
	{
		QFileDialog earlier;
		earlier.setSidebarUrls({stale});
	}
	std::unique_ptr<BFilePanel> panel = Panel(B_OPEN_PANEL);
	panel->Show();
	QApplication::processEvents();
	auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeWindow());
	ASSERT_NE(dialog, nullptr);
	EXPECT_FALSE(dialog->sidebarUrls().contains(stale));
	panel->Hide();
	RunLoopersUntilIdle();
}

TEST_F(FilePanelTest, AClosedPanelLetsGoOfItsFolderAndGivesTheKeyboardBack)
{
	// A dialog kept after closing would go on watching its folder and reading it again at
	// every change there, while the player plays.
	auto openDialogs = [] {
		int count = 0;
		for (QWidget* widget : QApplication::topLevelWidgets())
			count += qobject_cast<QFileDialog*>(widget) != nullptr;
		return count;
	};
	std::unique_ptr<BFilePanel> panel = Panel(B_OPEN_PANEL);
	for (bool typed : {true, false}) {
		SCOPED_TRACE(typed ? "chosen" : "hidden");
		WindowWidget(window)->activateWindow();
		QApplication::processEvents();
		panel->Show();
		QApplication::processEvents();
		ASSERT_EQ(openDialogs(), 1);
		if (typed) {
			SimulateTyping(nullptr, "spider");
			SimulateKey(nullptr, TestKey::Enter);
		} else {
			panel->Hide();
		}
		RunLoopersUntilIdle();
		EXPECT_EQ(openDialogs(), 0);
		EXPECT_FALSE(panel->IsShowing());
		EXPECT_EQ(QApplication::activeWindow(), WindowWidget(window));
	}
	EXPECT_EQ(window->kept.size(), 1u) << "a hidden panel chose nothing";
}
