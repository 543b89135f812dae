#include "FilePanel.h"

#include "Answering.h"
#include "Application.h"
#include "Looper.h"
#include "Message.h"
#include "ProgramFolders.h"
#include "Toolkit.h"
#include "Window.h"
#include "WindowQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <filesystem>

namespace {

std::filesystem::path Absolute(const std::string& path)
{
	std::error_code error;
	std::filesystem::path absolute = std::filesystem::absolute(path, error);
	return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

QString FolderText(const std::string& path)
{
	return QFile::decodeName(QByteArray::fromStdString(path));
}

// The dialog's usual places (the computer, the home folder), then the program's folders. Qt
// keeps a dialog's places from one run to the next, so they are laid out anew each time rather
// than added to, which would gather the folders of every panel shown before, even for a panel
// with no folders of its own: it would show those of an earlier run, gone or not.
void SetPlaces(QFileDialog* dialog, const std::vector<std::string>& places)
{
	QList<QUrl> urls = {QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath())};
	for (const std::string& place : places)
		urls.append(QUrl::fromLocalFile(FolderText(place)));
	dialog->setSidebarUrls(urls);
}

// Files of the panel's kind first, all files as the other choice; a name saved without an
// extension gets the kind's. Laid out anew at each showing, as the places are.
void SetFilters(QFileDialog* dialog, const std::string& description, const std::string& extension,
                bool save)
{
	const QString all = QStringLiteral("All files (*)");
	if (extension.empty()) {
		dialog->setNameFilters({all});
		dialog->setDefaultSuffix(QString());
		return;
	}
	const QString suffix = QString::fromStdString(extension);
	dialog->setNameFilters(
	    {QString::fromStdString(description) + QStringLiteral(" (*.") + suffix + ')', all});
	dialog->setDefaultSuffix(save ? suffix : QString());
}

} // namespace

struct BFilePanel::Private {
	file_panel_mode mode = B_OPEN_PANEL;
	BLooper* target = nullptr;
	std::string directory;
	// The program's folders the panel offers one click away (ProgramFolders.h).
	std::vector<std::string> places;
	std::string saveText;
	std::string typeDescription;
	std::string extension; // without the dot; empty for all files
	bool multiple = true;
	std::unique_ptr<BMessage> message;
	QPointer<QFileDialog> dialog;
	// The window that was active when the panel opened, given the keyboard back when it closes.
	QPointer<QWidget> opener;

	// Only a looper that still exists may be posted to: the application or a window.
	bool TargetAlive() const
	{
		if (target == nullptr)
			return false;
		if (target == be_app)
			return true;
		const std::vector<BWindow*>& windows = AllWindows();
		return std::find(windows.begin(), windows.end(), target) != windows.end();
	}

	// A chosen path as the panel means it: a bare name is one in the panel's folder, as a
	// person typing it there means it, not one in the program's working folder.
	std::filesystem::path Chosen(const std::string& path) const
	{
		std::filesystem::path chosen(path);
		if (chosen.is_relative())
			chosen = std::filesystem::path(directory) / chosen;
		return Absolute(chosen.string());
	}

	BMessage Template() const
	{
		if (message != nullptr)
			return *message;
		return BMessage(mode == B_OPEN_PANEL ? B_REFS_RECEIVED : B_SAVE_REQUESTED);
	}
};

BFilePanel::BFilePanel(file_panel_mode mode, BLooper* target, const entry_ref* directory, uint32,
                       bool allowMultipleSelection, const BMessage* message, bool, bool)
    : fPrivate(std::make_unique<Private>())
{
	fPrivate->mode = mode;
	fPrivate->target = target != nullptr ? target : be_app;
	fPrivate->multiple = allowMultipleSelection;
	SetPanelDirectory(directory);
	SetMessage(message);
}

BFilePanel::~BFilePanel()
{
	delete fPrivate->dialog.data();
}

void BFilePanel::Show()
{
	Private& d = *fPrivate;
	if (const FilePanelChooser& chooser = InstalledFilePanelChooser()) {
		FilePanelQuestion question{d.mode == B_SAVE_PANEL, d.directory,
		                           d.mode == B_OPEN_PANEL && d.multiple};
		Reply(chooser(question));
		return;
	}
	EnsureToolkit();
	if (d.dialog == nullptr) {
		d.dialog = new QFileDialog;
		// The desktop's own file dialog where its platform theme offers one (KDE, GNOME and
		// the desktop portal do), since that is the dialog its users know, with their places
		// and recent folders; Qt's own dialog elsewhere, such as on a bare X server or the
		// offscreen platform. Either starts in the panel's folder (setDirectory below).
		d.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
		QObject::connect(d.dialog, &QFileDialog::accepted, d.dialog, [this] {
			std::vector<std::string> paths;
			for (const QString& path : fPrivate->dialog->selectedFiles())
				paths.push_back(QFile::encodeName(path).toStdString());
			Reply(paths);
		});
		// A closed panel is not kept: Qt's dialog watches the folder it shows and reads it again
		// at every change there, which would cost the game its time while the player plays.
		QObject::connect(d.dialog, &QFileDialog::finished, d.dialog, [this] {
			fPrivate->dialog->deleteLater();
			fPrivate->dialog = nullptr;
			// Without a window manager (and with some) the keyboard would stay with nothing.
			if (QWidget* opener = fPrivate->opener; opener != nullptr && opener->isVisible())
				opener->activateWindow();
		});
	}
	if (!d.dialog->isVisible())
		d.opener = QApplication::activeWindow();
	QFileDialog* dialog = d.dialog;
	if (d.mode == B_OPEN_PANEL) {
		dialog->setAcceptMode(QFileDialog::AcceptOpen);
		dialog->setFileMode(d.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
		dialog->setWindowTitle(QStringLiteral("Open"));
	} else {
		dialog->setAcceptMode(QFileDialog::AcceptSave);
		dialog->setFileMode(QFileDialog::AnyFile);
		dialog->setWindowTitle(QStringLiteral("Save"));
	}
	dialog->setDirectory(FolderText(d.directory));
	SetPlaces(dialog, d.places);
	SetFilters(dialog, d.typeDescription, d.extension, d.mode == B_SAVE_PANEL);
	if (d.mode == B_SAVE_PANEL && !d.saveText.empty())
		dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(d.saveText)));
	dialog->setModal(false);
	dialog->show();
	dialog->raise();
	dialog->activateWindow();
}

void BFilePanel::Hide()
{
	if (fPrivate->dialog != nullptr)
		fPrivate->dialog->reject();
}

bool BFilePanel::IsShowing() const
{
	return fPrivate->dialog != nullptr && fPrivate->dialog->isVisible();
}

void BFilePanel::SetTarget(BLooper* target)
{
	fPrivate->target = target != nullptr ? target : be_app;
}

BLooper* BFilePanel::Target() const
{
	return fPrivate->target;
}

void BFilePanel::SetMessage(const BMessage* message)
{
	fPrivate->message.reset(message != nullptr ? new BMessage(*message) : nullptr);
}

void BFilePanel::SetPanelDirectory(const entry_ref* directory)
{
	SetPanelDirectory(directory != nullptr ? directory->path.c_str() : nullptr);
}

void BFilePanel::SetPanelDirectory(const char* path)
{
	std::error_code error;
	std::filesystem::path folder = path != nullptr && path[0] != '\0'
	                                   ? std::filesystem::path(path)
	                                   : std::filesystem::current_path(error);
	// One of the program's own folders may lie elsewhere when the program is installed.
	PanelFolders folders = PanelFoldersFor(Absolute(folder.string()).string(),
	                                       fPrivate->mode == B_SAVE_PANEL, ThisRun());
	if (!folders.mine.empty())
		std::filesystem::create_directories(folders.mine, error);
	fPrivate->directory = folders.start;
	fPrivate->places = std::move(folders.places);
	if (fPrivate->dialog != nullptr) {
		fPrivate->dialog->setDirectory(FolderText(fPrivate->directory));
		SetPlaces(fPrivate->dialog, fPrivate->places);
	}
}

std::string BFilePanel::PanelDirectory() const
{
	return fPrivate->directory;
}

void BFilePanel::SetSaveText(const char* text)
{
	fPrivate->saveText = text != nullptr ? text : "";
}

void BFilePanel::SetFileType(const char* description, const char* extension)
{
	fPrivate->typeDescription = description != nullptr ? description : "";
	fPrivate->extension = extension != nullptr ? extension : "";
}

file_panel_mode BFilePanel::PanelMode() const
{
	return fPrivate->mode;
}

void BFilePanel::Reply(const std::vector<std::string>& paths)
{
	Private& d = *fPrivate;
	if (paths.empty() || !d.TargetAlive())
		return;
	BMessage reply = d.Template();
	if (d.mode == B_OPEN_PANEL) {
		for (const std::string& path : paths) {
			entry_ref ref(d.Chosen(path).string());
			reply.AddRef("refs", &ref);
		}
	} else {
		std::filesystem::path chosen = d.Chosen(paths.front());
		if (!chosen.has_filename())
			return; // a folder, not a name to save under
		entry_ref folder(chosen.parent_path().string());
		reply.AddRef("directory", &folder);
		reply.AddString("name", chosen.filename().string());
	}
	d.target->PostMessage(&reply);
}
